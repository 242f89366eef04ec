#pragma once
// The random source lives with the game state it belongs to; this name stays for the callers
// that still include it from here.
#include "model/random.h"
