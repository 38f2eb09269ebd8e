# The browser build's folders and environment; sourced by tools/setup-web and the Makefile's web
# targets. Everything lives under the user's cache folder, so later builds reuse it.
RINGFALL_WEB_HOME="${XDG_CACHE_HOME:-$HOME/.cache}/ringfall-web"
RINGFALL_WEB_PREFIX="$RINGFALL_WEB_HOME/prefix"   # the libraries, built for wasm
RINGFALL_WEB_NODE="$RINGFALL_WEB_HOME/node"       # puppeteer-core for the browser tests
# Debian ships emscripten with a frozen read-only cache; ours is a writable copy of it.
export EM_CONFIG="$RINGFALL_WEB_HOME/emscripten.config"
# Debian's node modules (acorn and friends) that emscripten's optimiser loads.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
