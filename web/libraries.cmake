# The page's libraries: built for wasm by tools/setup-web into RINGFALL_WEB_PREFIX, under the
# names the native build finds them by, so the game's targets link the same way. Each library
# goes to the link by its full path: emcc would take `-lSDL2_mixer` for one of its own ports and
# try to download it.
if(NOT RINGFALL_WEB_PREFIX OR NOT EXISTS "${RINGFALL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "RINGFALL_WEB_PREFIX (${RINGFALL_WEB_PREFIX}) holds no libraries built for "
                      "wasm: run tools/setup-web")
endif()
set(prefix "${RINGFALL_WEB_PREFIX}")

function(ringfall_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  list(TRANSFORM ARGN PREPEND "${prefix}/lib/")
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include")
endfunction()

ringfall_web_library(ZLIB::ZLIB libz.a)
ringfall_web_library(SQLite::SQLite3 libsqlite3.a)
ringfall_web_library(PkgConfig::BOX2D libbox2d.a)
ringfall_web_library(PkgConfig::SDL2 libSDL2_mixer.a libSDL2_ttf.a libfreetype.a libSDL2.a libz.a)
# SDL's headers by the names the engine includes them by (<SDL.h>), ahead of emscripten's own.
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
                                                    "${prefix}/include/SDL2")
ringfall_web_library(benchmark::benchmark libbenchmark.a)
ringfall_web_library(benchmark::benchmark_main libbenchmark_main.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                              "${prefix}/include")
# The page has one thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# The browser's fetch stands for curl (web_http_client.cpp).
set(RINGFALL_HTTP "")
set(RINGFALL_OTHER_PLATFORM "/http_client\\.cpp$")

# What libc++ 13 lacks of C++20 (<coroutine>, floating-point <charconv>), and exceptions, which
# the content readers catch.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/include")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The page: build-web/ringfall.{html,js,wasm,data}. The content and the fonts are packed in the
# .data file at the paths the game looks for them; the saved state is kept in the browser
# (web/pre.js).
function(add_ringfall_page)
  add_executable(ringfall app/web_main.cpp)
  set_target_properties(ringfall PROPERTIES SUFFIX ".html")
  target_compile_options(ringfall PRIVATE ${RINGFALL_WARNINGS})
  target_link_libraries(ringfall PRIVATE ringfall_app)
  set(web "${CMAKE_SOURCE_DIR}/web")
  set(fonts /usr/share/fonts/truetype)
  target_link_options(ringfall PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFETCH=1 -lidbfs.js -sMINIFY_HTML=0
    -sEXPORTED_FUNCTIONS=_main,_ringfall_saved_int,_ringfall_saved_float,_ringfall_pieces
    -sEXPORTED_RUNTIME_METHODS=ccall
    # From a file: the names start with "$", which the build tools would take for variables.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_functions.json"
    --shell-file "${web}/shell.html" --pre-js "${web}/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
  foreach(font dejavu/DejaVuSans.ttf dejavu/DejaVuSans-Bold.ttf quicksand/Quicksand-Medium.ttf
               quicksand/Quicksand-Bold.ttf)
    target_link_options(ringfall PRIVATE "SHELL:--preload-file ${fonts}/${font}@${fonts}/${font}")
  endforeach()
  set_property(TARGET ringfall APPEND PROPERTY LINK_DEPENDS "${web}/shell.html" "${web}/pre.js")

  # The program itself in wasm under node, on the machine's files: its headless level reports
  # are compared with the native build's (tools/web_reports). build-web/ringfall-node runs it.
  add_executable(ringfall_node app/main.cpp)
  set_target_properties(ringfall_node PROPERTIES OUTPUT_NAME ringfall-node SUFFIX ".js")
  target_compile_options(ringfall_node PRIVATE ${RINGFALL_WARNINGS})
  target_link_libraries(ringfall_node PRIVATE ringfall_app)
  target_link_options(ringfall_node PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
                      -sNODERAWFS=1 -sFETCH=1 -sEXIT_RUNTIME=1)

  # The benchmarks under bench/ in wasm, run the same way (build-web/ringfall-bench-node).
  file(GLOB_RECURSE bench_sources CONFIGURE_DEPENDS bench/*.cpp)
  add_executable(ringfall_bench_node ${bench_sources})
  set_target_properties(ringfall_bench_node PROPERTIES OUTPUT_NAME ringfall-bench-node SUFFIX ".js")
  target_compile_options(ringfall_bench_node PRIVATE ${RINGFALL_WARNINGS})
  target_link_libraries(ringfall_bench_node PRIVATE ringfall_app benchmark::benchmark_main
                        benchmark::benchmark)
  target_link_options(ringfall_bench_node PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
                      -sNODERAWFS=1 -sFETCH=1 -sEXIT_RUNTIME=1)

  foreach(program ringfall-node ringfall-bench-node)
    file(WRITE "${CMAKE_BINARY_DIR}/${program}"
         "#!/bin/sh\nexec node --no-experimental-fetch \"$(dirname \"$0\")/${program}.js\" \"$@\"\n")
    file(CHMOD "${CMAKE_BINARY_DIR}/${program}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
endfunction()
