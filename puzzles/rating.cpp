// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The person's solving path. The grid keeps each open square's candidates as nine bits; a rule
// either places one digit or takes candidates out, and after any progress the search starts again
// from the simplest rule.
#include "puzzles/rating.h"

#include <bit>

namespace kw {
namespace {

using Mask = uint16_t;  // bit d - 1 for digit d

struct Path {
  Mask cand[81];  // of open squares; 0 once placed
  int open = 81;
  Rating rating;
  std::vector<RatingStep>* steps;
  RatingStep* elimination = nullptr;  // the step whose removals are being recorded

  void Count(Technique t) {
    ++rating.counts[static_cast<int>(t)];
    if (t > rating.hardest) rating.hardest = t;
  }
  void Place(Technique t, int square, int digit) {
    Count(t);
    if (steps) steps->push_back({t, static_cast<uint8_t>(square), static_cast<uint8_t>(digit), {}});
    cand[square] = 0;
    --open;
    const Mask keep = static_cast<Mask>(~(1u << (digit - 1)));
    for (const uint8_t p : kUnits.peers[square]) cand[p] &= keep;
  }
  // Takes digits out of one square; true when any was there.
  bool Remove(int square, Mask digits) {
    const Mask hit = cand[square] & digits;
    if (hit == 0) return false;
    cand[square] &= static_cast<Mask>(~hit);
    if (elimination) {
      for (Mask m = hit; m != 0; m &= m - 1) {
        elimination->removed.push_back(
            static_cast<uint16_t>(square * 16 + std::countr_zero(m) + 1));
      }
    }
    return true;
  }
  // Brackets the removals of one application of a rule; counts it when it took anything out.
  void Begin(Technique t) {
    if (!steps) return;
    steps->push_back({t, 0, 0, {}});
    elimination = &steps->back();
  }
  bool End(Technique t, bool progress) {
    if (steps) {
      if (!progress) steps->pop_back();
      elimination = nullptr;
    }
    if (progress) Count(t);
    return progress;
  }
};

bool NakedSingle(Path& p) {
  for (int s = 0; s < 81; ++s) {
    if (p.cand[s] != 0 && std::has_single_bit(p.cand[s])) {
      p.Place(Technique::NakedSingle, s, std::countr_zero(p.cand[s]) + 1);
      return true;
    }
  }
  return false;
}

// The digits of a unit's squares that occur in exactly one of them.
Mask OnceIn(const Path& p, const uint8_t (&unit)[9]) {
  Mask once = 0, twice = 0;
  for (const uint8_t s : unit) {
    twice |= once & p.cand[s];
    once |= p.cand[s];
  }
  return once & static_cast<Mask>(~twice);
}

bool HiddenSingle(Path& p) {
  // Boxes first, as a person scans them.
  for (int k = 0; k < 27; ++k) {
    const auto& unit = kUnits.squares[(k + 18) % 27];
    const Mask once = OnceIn(p, unit);
    if (once == 0) continue;
    const Mask bit = once & static_cast<Mask>(-once);
    for (const uint8_t s : unit) {
      if (p.cand[s] & bit) {
        p.Place(Technique::HiddenSingle, s, std::countr_zero(bit) + 1);
        return true;
      }
    }
  }
  return false;
}

// Where a digit may go in a unit, as a bit per place in the unit.
uint16_t PlacesOf(const Path& p, const uint8_t (&unit)[9], Mask bit) {
  uint16_t places = 0;
  for (int k = 0; k < 9; ++k) {
    if (p.cand[unit[k]] & bit) places |= static_cast<uint16_t>(1u << k);
  }
  return places;
}

// Removes bit from the squares of a unit outside another unit; true when any was removed.
bool RemoveOutside(Path& p, const uint8_t (&unit)[9], int otherUnit, Mask bit) {
  bool removed = false;
  for (const uint8_t s : unit) {
    const auto& of = kUnits.unitsOf[s];
    if (of[0] != otherUnit && of[1] != otherUnit && of[2] != otherUnit) removed |= p.Remove(s, bit);
  }
  return removed;
}

// Pointing: from a box onto a line. Claiming: from a line onto its box.
bool LockedCandidates(Path& p, Technique t) {
  const bool pointing = t == Technique::Pointing;
  for (int u = pointing ? 18 : 0; u < (pointing ? 27 : 18); ++u) {
    const auto& unit = kUnits.squares[u];
    for (int d = 0; d < 9; ++d) {
      const Mask bit = static_cast<Mask>(1u << d);
      int common[3] = {-1, -1, -1};  // the row, column and box all its places share
      int places = 0;
      for (const uint8_t s : unit) {
        if ((p.cand[s] & bit) == 0) continue;
        for (int k = 0; k < 3; ++k) {
          const int of = kUnits.unitsOf[s][k];
          common[k] = places == 0 ? of : (common[k] == of ? of : -2);
        }
        ++places;
      }
      if (places < 2) continue;
      for (int k = 0; k < 3; ++k) {
        const int other = common[k];
        if (other < 0 || other == u) continue;
        if (pointing == (other >= 18)) continue;  // pointing reaches lines, claiming boxes
        p.Begin(t);
        if (p.End(t, RemoveOutside(p, kUnits.squares[other], u, bit))) return true;
      }
    }
  }
  return false;
}

// Naked subsets: size squares of a unit holding only size digits between them.
bool NakedSubsetFrom(Path& p, const uint8_t (&unit)[9], int size, int from, int chosen,
                     uint16_t squares, Mask digits) {
  if (std::popcount(digits) > size) return false;
  if (chosen == size) {
    bool removed = false;
    for (int k = 0; k < 9; ++k) {
      if ((squares >> k & 1) == 0) removed |= p.Remove(unit[k], digits);
    }
    return removed;
  }
  for (int k = from; k < 9; ++k) {
    const Mask c = p.cand[unit[k]];
    if (c == 0) continue;
    if (NakedSubsetFrom(p, unit, size, k + 1, chosen + 1, static_cast<uint16_t>(squares | 1u << k),
                        c | digits)) {
      return true;
    }
  }
  return false;
}

// Hidden subsets: size digits of a unit that fit only size squares between them.
bool HiddenSubsetFrom(Path& p, const uint8_t (&unit)[9], const uint16_t (&places)[9], int size,
                      int from, int chosen, Mask digits, uint16_t squares) {
  if (std::popcount(squares) > size) return false;
  if (chosen == size) {
    bool removed = false;
    for (int k = 0; k < 9; ++k) {
      if (squares >> k & 1) removed |= p.Remove(unit[k], static_cast<Mask>(~digits & 0x1FF));
    }
    return removed;
  }
  for (int d = from; d < 9; ++d) {
    if (places[d] == 0) continue;
    if (HiddenSubsetFrom(p, unit, places, size, d + 1, chosen + 1,
                         static_cast<Mask>(digits | 1u << d), squares | places[d])) {
      return true;
    }
  }
  return false;
}

bool Subset(Path& p, Technique t, int size, bool hidden) {
  for (const auto& unit : kUnits.squares) {
    int open = 0;
    for (const uint8_t s : unit) open += p.cand[s] != 0;
    // A subset as large as the open squares takes nothing out.
    if (open <= size) continue;
    p.Begin(t);
    bool found;
    if (hidden) {
      uint16_t places[9];
      for (int d = 0; d < 9; ++d) places[d] = PlacesOf(p, unit, static_cast<Mask>(1u << d));
      found = HiddenSubsetFrom(p, unit, places, size, 0, 0, 0, 0);
    } else {
      found = NakedSubsetFrom(p, unit, size, 0, 0, 0, 0);
    }
    if (p.End(t, found)) return true;
  }
  return false;
}

// Fish: size lines where a digit's places lie in size cross lines between them; the digit then
// leaves those cross lines elsewhere.
bool FishFrom(Path& p, const uint16_t (&places)[9], int lineBase, int size, int from, int chosen,
              uint16_t lines, uint16_t cross, Mask bit) {
  if (std::popcount(cross) > size) return false;
  if (chosen == size) {
    const int crossBase = lineBase == 0 ? 9 : 0;
    bool removed = false;
    for (int c = 0; c < 9; ++c) {
      if ((cross >> c & 1) == 0) continue;
      const auto& unit = kUnits.squares[crossBase + c];
      for (int k = 0; k < 9; ++k) {
        if ((lines >> k & 1) == 0) removed |= p.Remove(unit[k], bit);
      }
    }
    return removed;
  }
  for (int line = from; line < 9; ++line) {
    if (places[line] == 0) continue;
    if (FishFrom(p, places, lineBase, size, line + 1, chosen + 1,
                 static_cast<uint16_t>(lines | 1u << line), cross | places[line], bit)) {
      return true;
    }
  }
  return false;
}

bool Fish(Path& p, Technique t, int size) {
  for (int d = 0; d < 9; ++d) {
    const Mask bit = static_cast<Mask>(1u << d);
    for (const int lineBase : {0, 9}) {
      uint16_t places[9];
      int lines = 0;
      for (int l = 0; l < 9; ++l) {
        places[l] = PlacesOf(p, kUnits.squares[lineBase + l], bit);
        // A line with more places than the fish has cross lines cannot be one of its lines.
        if (std::popcount(places[l]) > size) places[l] = 0;
        lines += places[l] != 0;
      }
      if (lines < size) continue;
      p.Begin(t);
      if (p.End(t, FishFrom(p, places, lineBase, size, 0, 0, 0, 0, bit))) return true;
    }
  }
  return false;
}

bool SeesEachOther(int a, int b) {
  const auto &x = kUnits.unitsOf[a], &y = kUnits.unitsOf[b];
  return x[0] == y[0] || x[1] == y[1] || x[2] == y[2];
}

// A square with two candidates x y whose peers hold x z and y z: whichever the pivot takes, one
// of those two holds z, so no square that sees both does.
bool XYWing(Path& p) {
  for (int pivot = 0; pivot < 81; ++pivot) {
    const Mask xy = p.cand[pivot];
    if (std::popcount(xy) != 2) continue;
    for (const uint8_t a : kUnits.peers[pivot]) {
      const Mask xz = p.cand[a];
      if (std::popcount(xz) != 2 || std::popcount(static_cast<Mask>(xz & xy)) != 1) continue;
      const Mask z = xz & static_cast<Mask>(~xy);
      const Mask yz = static_cast<Mask>((xy & ~xz) | z);
      for (const uint8_t b : kUnits.peers[pivot]) {
        if (b <= a || p.cand[b] != yz) continue;
        p.Begin(Technique::XYWing);
        bool removed = false;
        for (const uint8_t s : kUnits.peers[a]) {
          if (s != pivot && s != b && SeesEachOther(s, b)) removed |= p.Remove(s, z);
        }
        if (p.End(Technique::XYWing, removed)) return true;
      }
    }
  }
  return false;
}

void Guess(Path& p, const Digits& solution) {
  int best = -1, fewest = 10;
  for (int s = 0; s < 81; ++s) {
    const int n = std::popcount(p.cand[s]);
    if (n != 0 && n < fewest) fewest = n, best = s;
  }
  p.Place(Technique::Guess, best, solution[best]);
}

bool Step(Path& p) {
  return NakedSingle(p) || HiddenSingle(p) || LockedCandidates(p, Technique::Pointing) ||
         LockedCandidates(p, Technique::Claiming) || Subset(p, Technique::NakedPair, 2, false) ||
         Subset(p, Technique::HiddenPair, 2, true) || Subset(p, Technique::NakedTriple, 3, false) ||
         Subset(p, Technique::HiddenTriple, 3, true) || Subset(p, Technique::NakedQuad, 4, false) ||
         Subset(p, Technique::HiddenQuad, 4, true) || Fish(p, Technique::XWing, 2) ||
         Fish(p, Technique::Swordfish, 3) || XYWing(p);
}

}  // namespace

Rating RatePuzzle(const Digits& givens, const Digits& solution, std::vector<RatingStep>* steps) {
  Path p;
  p.steps = steps;
  for (Mask& c : p.cand) c = 0x1FF;
  for (int s = 0; s < 81; ++s) {
    if (givens[s] == 0) continue;
    p.cand[s] = 0;
    --p.open;
    const Mask keep = static_cast<Mask>(~(1u << (givens[s] - 1)));
    for (const uint8_t q : kUnits.peers[s]) p.cand[q] &= keep;
  }
  while (p.open > 0) {
    if (!Step(p)) Guess(p, solution);
  }
  p.rating.puzzleClass = ClassOf(p.rating.hardest);
  return p.rating;
}

PuzzleClass ClassOf(Technique hardest) {
  switch (hardest) {
    case Technique::NakedSingle:
      return PuzzleClass::Simple;
    case Technique::HiddenSingle:
      return PuzzleClass::Easy;
    case Technique::Pointing:
    case Technique::Claiming:
    case Technique::NakedPair:
    case Technique::HiddenPair:
      return PuzzleClass::Intermediate;
    case Technique::Guess:
      return PuzzleClass::Expert;
    default:
      return PuzzleClass::Hard;
  }
}

const char* NameOf(Technique technique) {
  static const char* const kNames[kTechniqueCount] = {
      "naked-single", "hidden-single", "pointing",      "claiming",   "naked-pair",
      "hidden-pair",  "naked-triple",  "hidden-triple", "naked-quad", "hidden-quad",
      "x-wing",       "swordfish",     "xy-wing",       "guess"};
  return kNames[static_cast<int>(technique)];
}

const char* NameOf(PuzzleClass puzzleClass) {
  static const char* const kNames[] = {"simple", "easy", "intermediate", "hard", "expert"};
  return kNames[static_cast<int>(puzzleClass)];
}

}  // namespace kw
