#include "generator/random.h"

namespace kw {

void SeedRandom(RandomSource& rs, uint32_t seed) {
  rs.state = seed;
}

int NextRandom(RandomSource& rs) {
  if (rs.script) return rs.script() & 0x7FFF;
  rs.state = rs.state * 214013u + 2531011u;
  return static_cast<int>((rs.state >> 16) & 0x7FFF);
}

int RandomDraw(RandomSource& rs, double factor) {
  // Single-precision product with the float nearest 1/32767, widened, then scaled: for every raw
  // value and every factor in use this equals the exact quotient truncated toward zero.
  const float scaled = static_cast<float>(NextRandom(rs)) * (1.0f / 32767.0f);
  return static_cast<int>(static_cast<double>(scaled) * factor);
}

}  // namespace kw
