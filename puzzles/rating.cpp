// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The person's solving path. The grid keeps each open square's candidates as nine bits; a rule
// either places one digit or takes candidates out, and after any progress the search starts again
// from the simplest rule. A rule that failed on a unit is not tried there again until a square it
// depends on has changed: the path stays the same, only the repeated scans go.
#include "puzzles/rating.h"

#include <algorithm>
#include <bit>

namespace kw {
namespace {

using Mask = uint16_t;  // bit d - 1 for digit d

// The rules that skip where they last failed, each with its own record of when.
enum Skipping { kHidden, kPointing, kClaiming, kSubsets = kClaiming + 1 };
constexpr int kSkipping = kSubsets + 6;  // naked and hidden pairs, triples, quads

// For locked candidates: a box with the rows and columns it crosses, a line with its boxes.
struct Crossings {
  uint8_t of[27][7];
  uint8_t count[27];
};
constexpr Crossings MakeCrossings() {
  Crossings t{};
  for (int u = 0; u < 27; ++u) {
    int n = 0;
    for (int o = 0; o < 27; ++o) {
      bool meet = false;
      for (int a = 0; a < 9; ++a) {
        for (int b = 0; b < 9; ++b) meet |= kUnits.squares[u][a] == kUnits.squares[o][b];
      }
      // Lines meet lines too, but locked candidates only pair a line with a box.
      if (meet && (o == u || (o >= 18) != (u >= 18))) t.of[u][n++] = static_cast<uint8_t>(o);
    }
    t.count[u] = static_cast<uint8_t>(n);
  }
  return t;
}
constexpr Crossings kCrossings = MakeCrossings();

struct Path {
  Mask cand[81];  // of open squares; 0 once placed
  int open = 81;
  Rating rating;
  std::vector<RatingStep>* steps;
  RatingStep* elimination = nullptr;  // the step whose removals are being recorded
  // A clock that ticks with every change; when each unit and each digit last changed, and when
  // each rule last failed on a unit (0: never), or the fish on a digit and a line direction.
  uint32_t clock = 1;
  uint32_t unitChanged[27];
  uint32_t digitChanged[9];
  uint32_t failed[kSkipping][27] = {};
  uint32_t fishFailed[2][9][2] = {};

  void Changed(int square, Mask digits) {
    for (const uint8_t u : kUnits.unitsOf[square]) unitChanged[u] = clock;
    for (Mask m = digits; m != 0; m &= m - 1) digitChanged[std::countr_zero(m)] = clock;
  }
  // Whether a rule may skip unit u: nothing in it (or what it crosses) changed since it failed.
  bool Unchanged(int rule, int u) const {
    uint32_t last = unitChanged[u];
    if (rule == kPointing || rule == kClaiming) {
      for (int k = 0; k < kCrossings.count[u]; ++k) {
        last = std::max(last, unitChanged[kCrossings.of[u][k]]);
      }
    }
    return last < failed[rule][u];
  }
  void Failed(int rule, int u) { failed[rule][u] = clock + 1; }

  void Count(Technique t) {
    ++rating.counts[static_cast<int>(t)];
    if (t > rating.hardest) rating.hardest = t;
  }
  void Place(Technique t, int square, int digit) {
    Count(t);
    if (steps) steps->push_back({t, static_cast<uint8_t>(square), static_cast<uint8_t>(digit), {}});
    ++clock;
    Changed(square, cand[square]);
    cand[square] = 0;
    --open;
    const Mask bit = static_cast<Mask>(1u << (digit - 1));
    for (const uint8_t p : kUnits.peers[square]) {
      if (cand[p] & bit) cand[p] &= static_cast<Mask>(~bit), Changed(p, bit);
    }
  }
  // Takes digits out of one square; true when any was there.
  bool Remove(int square, Mask digits) {
    const Mask hit = cand[square] & digits;
    if (hit == 0) return false;
    cand[square] &= static_cast<Mask>(~hit);
    ++clock;
    Changed(square, hit);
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
    if (p.cand[s] != 0 && (p.cand[s] & (p.cand[s] - 1)) == 0) {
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
    const int u = (k + 18) % 27;
    if (p.Unchanged(kHidden, u)) continue;
    const auto& unit = kUnits.squares[u];
    const Mask once = OnceIn(p, unit);
    if (once == 0) {
      p.Failed(kHidden, u);
      continue;
    }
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

// Of each unit, the places (as bits by place in the unit) that lie in each other unit.
struct Meets {
  uint16_t in[27][27];
};
constexpr Meets MakeMeets() {
  Meets t{};
  for (int u = 0; u < 27; ++u) {
    for (int k = 0; k < 9; ++k) {
      for (const uint8_t o : kUnits.unitsOf[kUnits.squares[u][k]]) {
        t.in[u][o] = static_cast<uint16_t>(t.in[u][o] | 1u << k);
      }
    }
  }
  return t;
}
constexpr Meets kMeets = MakeMeets();

// Pointing: from a box onto a line. Claiming: from a line onto its box.
bool LockedCandidates(Path& p, Technique t) {
  const bool pointing = t == Technique::Pointing;
  const int rule = pointing ? kPointing : kClaiming;
  for (int u = pointing ? 18 : 0; u < (pointing ? 27 : 18); ++u) {
    if (p.Unchanged(rule, u)) continue;
    const auto& unit = kUnits.squares[u];
    uint16_t places[9] = {};
    for (int k = 0; k < 9; ++k) {
      for (Mask m = p.cand[unit[k]]; m != 0; m &= m - 1) {
        places[std::countr_zero(m)] |= static_cast<uint16_t>(1u << k);
      }
    }
    for (int d = 0; d < 9; ++d) {
      const uint16_t at = places[d];
      if (CountBits(at) < 2) continue;
      // The row, column and box of its first place, where all its places lie in it.
      const auto& of = kUnits.unitsOf[unit[std::countr_zero(at)]];
      for (const uint8_t other : of) {
        if (other == u || (at & ~kMeets.in[u][other]) != 0) continue;
        if (pointing == (other >= 18)) continue;  // pointing reaches lines, claiming boxes
        const Mask bit = static_cast<Mask>(1u << d);
        p.Begin(t);
        if (p.End(t, RemoveOutside(p, kUnits.squares[other], u, bit))) return true;
      }
    }
    p.Failed(rule, u);
  }
  return false;
}

// Naked subsets: size squares of a unit holding only size digits between them. Only squares
// with at most size digits (the eligible ones) can be among them.
bool NakedSubsetFrom(Path& p, const uint8_t (&unit)[9], uint16_t eligible, int size, int from,
                     int chosen, uint16_t squares, Mask digits) {
  if (CountBits(digits) > size) return false;
  if (chosen == size) {
    bool removed = false;
    for (int k = 0; k < 9; ++k) {
      if ((squares >> k & 1) == 0) removed |= p.Remove(unit[k], digits);
    }
    return removed;
  }
  for (int k = from; k < 9; ++k) {
    if ((eligible >> k & 1) == 0) continue;
    if (NakedSubsetFrom(p, unit, eligible, size, k + 1, chosen + 1,
                        static_cast<uint16_t>(squares | 1u << k), p.cand[unit[k]] | digits)) {
      return true;
    }
  }
  return false;
}

// Hidden subsets: size digits of a unit that fit only size squares between them; the eligible
// digits are those with at most size places.
bool HiddenSubsetFrom(Path& p, const uint8_t (&unit)[9], const uint16_t (&places)[9],
                      uint16_t eligible, int size, int from, int chosen, Mask digits,
                      uint16_t squares) {
  if (CountBits(squares) > size) return false;
  if (chosen == size) {
    bool removed = false;
    for (int k = 0; k < 9; ++k) {
      if (squares >> k & 1) removed |= p.Remove(unit[k], static_cast<Mask>(~digits & 0x1FF));
    }
    return removed;
  }
  for (int d = from; d < 9; ++d) {
    if ((eligible >> d & 1) == 0) continue;
    if (HiddenSubsetFrom(p, unit, places, eligible, size, d + 1, chosen + 1,
                         static_cast<Mask>(digits | 1u << d), squares | places[d])) {
      return true;
    }
  }
  return false;
}

bool Subset(Path& p, Technique t, int size, bool hidden) {
  const int rule = kSubsets + 2 * (size - 2) + hidden;
  for (int u = 0; u < 27; ++u) {
    if (p.Unchanged(rule, u)) continue;
    const auto& unit = kUnits.squares[u];
    int open = 0;
    for (const uint8_t s : unit) open += p.cand[s] != 0;
    // A subset as large as the open squares takes nothing out.
    if (open <= size) {
      p.Failed(rule, u);
      continue;
    }
    uint16_t places[9], eligible = 0;
    if (hidden) {
      for (int d = 0; d < 9; ++d) {
        places[d] = PlacesOf(p, unit, static_cast<Mask>(1u << d));
        const int n = CountBits(places[d]);
        if (n != 0 && n <= size) eligible = static_cast<uint16_t>(eligible | 1u << d);
      }
    } else {
      for (int k = 0; k < 9; ++k) {
        const int n = CountBits(p.cand[unit[k]]);
        if (n != 0 && n <= size) eligible = static_cast<uint16_t>(eligible | 1u << k);
      }
    }
    // Fewer eligible than the subset's size: none to find.
    if (CountBits(eligible) < size) {
      p.Failed(rule, u);
      continue;
    }
    p.Begin(t);
    const bool found = hidden ? HiddenSubsetFrom(p, unit, places, eligible, size, 0, 0, 0, 0)
                              : NakedSubsetFrom(p, unit, eligible, size, 0, 0, 0, 0);
    if (p.End(t, found)) return true;
    p.Failed(rule, u);
  }
  return false;
}

// Fish: size lines where a digit's places lie in size cross lines between them; the digit then
// leaves those cross lines elsewhere.
bool FishFrom(Path& p, const uint16_t (&places)[9], int lineBase, int size, int from, int chosen,
              uint16_t lines, uint16_t cross, Mask bit) {
  if (CountBits(cross) > size) return false;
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
      uint32_t& failed = p.fishFailed[size - 2][d][lineBase / 9];
      if (p.digitChanged[d] < failed) continue;
      failed = p.clock + 1;  // unless it finds something below
      uint16_t places[9];
      int lines = 0;
      for (int l = 0; l < 9; ++l) {
        places[l] = PlacesOf(p, kUnits.squares[lineBase + l], bit);
        // A line with more places than the fish has cross lines cannot be one of its lines.
        if (CountBits(places[l]) > size) places[l] = 0;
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
    if (CountBits(xy) != 2) continue;
    for (const uint8_t a : kUnits.peers[pivot]) {
      const Mask xz = p.cand[a];
      if (CountBits(xz) != 2 || CountBits(static_cast<Mask>(xz & xy)) != 1) continue;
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
    const int n = CountBits(p.cand[s]);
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
  for (uint32_t& t : p.unitChanged) t = 1;
  for (uint32_t& t : p.digitChanged) t = 1;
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
