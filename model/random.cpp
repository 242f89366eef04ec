/*
 * Restarts the generator: equal seeds repeat equal draws while script is unset.
 */
#include "model/random.h"

namespace kw {

void SeedRandom(RandomSource& rs, uint32_t seed) {
  rs.state = seed;
}

}  // namespace kw
