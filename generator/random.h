#pragma once
// The program's one random source and the one formula by which every random number is drawn.
#include <cstdint>
#include <functional>

namespace kw {

struct RandomSource {
  uint32_t state = 0;
  // When set, raw values come from here instead of the generator (tests feed fixed sequences).
  std::function<int()> script;
};

void SeedRandom(RandomSource& rs, uint32_t seed);
int NextRandom(RandomSource& rs);  // 0..32767
// r * factor / 32767 truncated toward zero, for the factors 9.0, 8.99, 2.99, -2.99 and 10.0.
int RandomDraw(RandomSource& rs, double factor);

}  // namespace kw
