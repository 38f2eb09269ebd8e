// Writes sinf, cosf and atan2f of a million fixed pseudo-random arguments, raw, to the file named
// by its argument: built natively and for wasm, the two files show where the C libraries of the
// two builds round differently (tools/web_reports compares them).
#include <cmath>
#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  std::uint32_t state = 12345;
  const auto next = [&](float low, float high) {
    state = state * 1664525u + 1013904223u;
    return low + static_cast<float>(state >> 8) / 16777216.0f * (high - low);
  };
  for (int i = 0; i < 1'000'000; ++i) {
    const float angle = next(-10, 10), y = next(-2, 2);
    const float results[3] = {std::sin(angle), std::cos(angle), std::atan2(y, angle)};
    std::fwrite(results, sizeof results[0], 3, out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
