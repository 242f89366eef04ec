// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "storage/saved_game.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "tests/platform/temp_folder.h"
#include "tests/storage/sample_game.h"

namespace kw {
namespace {

using testing::DumpBoard;
using testing::DumpGame;
using testing::Pencil;

// Token positions in the text of the sample game: the magic, Cell 0's code, its nine marks and its
// solution digit; the selection closes the file.
constexpr size_t kCode0 = 1;
constexpr size_t kMark0 = 2;
// The marks fill tokens 2 to 10. Cell 1 then takes 12 to 22 in the same way, which puts the code
// of Cell 2 at 23.
constexpr size_t kSolution0 = 11;
// Cell 1 is a pencil cell too; Cell 2 is empty, so no marks follow its code.
constexpr size_t kCode2 = 23;

// Splits at whitespace of any kind, so the line break after the magic is lost as well; Join
// decides what stands between the tokens again.
std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

// The separator also follows the last token, as the blank after the selected row does in a written
// file.
std::string Join(const std::vector<std::string>& tokens, const std::string& separator) {
  std::string s;
  for (const std::string& t : tokens) s += t + separator;
  return s;
}

std::string SampleText() {
  GameState g;
  testing::FillSampleGame(g);
  return WriteSavedGame(g);
}

// The sample text with one token replaced (index counted from the end when negative).
std::string WithToken(int index, const std::string& replacement) {
  std::vector<std::string> tokens = Tokens(SampleText());
  // The sum is unsigned and wraps round, so -1 names the last token, the selected row, and -2 the
  // selected column.
  tokens[index < 0 ? tokens.size() + index : index] = replacement;
  return Join(tokens, " ");
}

// Changes the first match only. A missing match fails the test, since the case would otherwise run
// on the unchanged text and prove nothing.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t pos = text.find(from);
  EXPECT_NE(pos, std::string::npos) << from;
  if (pos != std::string::npos) text.replace(pos, from.size(), to);
  return text;
}

// Puts everything that was read into one string, so that two layouts can be compared at once and a
// refusal differs from any game.
std::string Describe(const std::optional<SavedGame>& saved) {
  if (!saved) return "refused";
  std::string s = DumpBoard(saved->board) + "| ";
  for (uint8_t d : saved->solution) s += std::to_string(d);
  return s + " | " + std::to_string(saved->col) + "," + std::to_string(saved->row);
}

TEST(SavedGameWrite, CellRecordsAsTheFormatTableGivesThem) {
  struct Case {
    const char* name;
    Cell cell;
    uint8_t solution;
    std::string written;
  };
  // Duplicate flags are lost on writing: code 24 becomes 14 and a mark of 2 becomes 1. Only code
  // 10 is followed by nine marks, even when all of them are 0.
  const Case cases[] = {
      {"empty", Cell{0, {}}, 3, "0 3 "},
      {"given", Cell{7, {}}, 7, "7 7 "},
      {"entered", Cell{14, {}}, 9, "14 9 "},
      {"entered, flagged as duplicate", Cell{24, {}}, 9, "14 9 "},
      {"pencil, candidate 5 flagged", Pencil({0, 1, 0, 0, 2}), 5, "10 0 1 0 0 1 0 0 0 0 5 "},
      {"pencil without candidates", Pencil({}), 4, "10 0 0 0 0 0 0 0 0 0 4 "},
  };
  for (const Case& c : cases) {
    GameState g;
    g.board[0] = c.cell;
    g.solution[0] = c.solution;
    // Cell 1 follows right behind the record, so a record that is too long shows.
    g.board[1] = Cell{2, {}};
    g.solution[1] = 2;
    const std::string text = WriteSavedGame(g);
    // The magic and its line break take 13 characters and the record of Cell 1 takes 4. For the
    // empty Cell that makes 13 + 4 + 4 = 21 characters to compare.
    EXPECT_EQ(text.substr(0, 13 + c.written.size() + 4), "KWADRATORIUM\n" + c.written + "2 2 ")
        << c.name;
  }
}

TEST(SavedGameWrite, WholeGameByteForByte) {
  GameState g;
  // Cells are numbered down the columns, so the first nine share the solution digit 1, the next
  // nine the digit 2, and so on. That gives the expected text one line for each column.
  for (int i = 0; i < 81; ++i) g.solution[i] = static_cast<uint8_t>(ColOf(i) + 1);
  g.board[0] = Cell{1, {}};
  g.board[1] = Cell{11, {}};
  g.board[2] = Cell{21, {}};
  g.board[3] = Pencil({1, 0, 2, 0, 0, 0, 0, 0, 1});
  g.board[4] = Pencil({});
  g.board[80] = Cell{19, {}};
  // The previous selection, 5 and 5, has no place in the file; the text ends with 2 and 7.
  g.selection = Selection{2, 7, 5, 5};
  const std::string expected =
      "KWADRATORIUM\n"
      "1 1 11 1 11 1 10 1 0 1 0 0 0 0 0 1 1 10 0 0 0 0 0 0 0 0 0 1 0 1 0 1 0 1 0 1 "
      "0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 "
      "0 3 0 3 0 3 0 3 0 3 0 3 0 3 0 3 0 3 "
      "0 4 0 4 0 4 0 4 0 4 0 4 0 4 0 4 0 4 "
      "0 5 0 5 0 5 0 5 0 5 0 5 0 5 0 5 0 5 "
      "0 6 0 6 0 6 0 6 0 6 0 6 0 6 0 6 0 6 "
      "0 7 0 7 0 7 0 7 0 7 0 7 0 7 0 7 0 7 "
      "0 8 0 8 0 8 0 8 0 8 0 8 0 8 0 8 0 8 "
      "0 9 0 9 0 9 0 9 0 9 0 9 0 9 0 9 19 9 "
      "2 7 ";
  EXPECT_EQ(WriteSavedGame(g), expected);
}

TEST(SavedGameLoad, RoundTripReplacesTheGameInPlay) {
  GameState saved;
  testing::FillSampleGame(saved);
  GameState g;
  testing::ButtonRecorder buttons;
  buttons.Attach(g);
  testing::FillGameInPlay(g);
  // Taken before the load, to show afterwards which parts of the game in play were left alone.
  const GameState before = g;

  const std::optional<SavedGame> read = ReadSavedGame(WriteSavedGame(saved));
  ASSERT_TRUE(read.has_value());
  ApplySavedGame(g, *read);

  // The saved board still has its duplicate flags, which the file does not carry, so they are
  // removed before comparing.
  EXPECT_EQ(DumpBoard(g.board), DumpBoard(testing::Unflagged(saved.board)));
  EXPECT_EQ(g.board[1].code, kPencil) << "a pencil cell without candidates stays one";
  EXPECT_EQ(g.solution, saved.solution);
  EXPECT_EQ(g.selection.col, 6);
  EXPECT_EQ(g.selection.row, 3);
  // The file holds one selection only, so the load uses it for the previous one too, instead of
  // 2,2 from the saved game or 1,0 from the game in play.
  EXPECT_EQ(g.selection.prevCol, 6);
  EXPECT_EQ(g.selection.prevRow, 3);
  EXPECT_EQ(g.solvedFlag, 0) << "loading over a solved game lets it run again";
  // The game in play had three nodes. The load drops them and starts a new History whose single
  // node is the loaded board, so there is nothing to undo or redo.
  ASSERT_EQ(g.history.nodes.size(), 1u);
  EXPECT_EQ(g.history.current, 0);
  EXPECT_EQ(DumpBoard(g.history.nodes[0].cells), DumpBoard(g.board));
  EXPECT_EQ(g.history.nodes[0].col, 6);
  EXPECT_EQ(g.history.nodes[0].row, 3);
  EXPECT_FALSE(buttons.undo);
  EXPECT_FALSE(buttons.redo);
  // The clock runs on; pad flags and settings are not part of a saved game.
  EXPECT_EQ(g.clock.hours, before.clock.hours);
  EXPECT_EQ(g.clock.minutes, before.clock.minutes);
  EXPECT_EQ(g.clock.seconds, before.clock.seconds);
  EXPECT_EQ(g.pad.atSelection, before.pad.atSelection);
  EXPECT_EQ(g.pad.beforeChange, before.pad.beforeChange);
  EXPECT_EQ(g.settings.clueCount, before.settings.clueCount);
  EXPECT_EQ(g.settings.skin, before.settings.skin);
}

TEST(SavedGameRead, OtherLayoutsReadTheSame) {
  const std::string sample = SampleText();
  const std::vector<std::string> tokens = Tokens(sample);
  struct Case {
    const char* name;
    std::string text;
  };
  // Blanks of any kind separate numbers, and each number may be decimal, octal or hex with a sign.
  // Cell 0 has code 10, which is 012 in octal and 0x0A in hex. Its first two marks are 1 and 0,
  // hence the spellings 01 and -0.
  const Case cases[] = {
      {"blanks and empty lines before the magic", "\n\n   \t\r\n" + sample},
      {"CR LF after the magic", Replaced(sample, "\n", "\r\n")},
      {"CR LF between all numbers", Join(tokens, "\r\n")},
      {"line breaks between all numbers", Join(tokens, "\n")},
      {"tabs, vertical tabs and form feeds", Join(tokens, "\t\v\f ")},
      {"a line break at the end", sample + "\n"},
      {"anything after the selected row", sample + std::string("garbage -1 99\n\0\xff", 16)},
      {"selected row without a blank after it", sample.substr(0, sample.size() - 1)},
      {"code 10 in octal", WithToken(kCode0, "012")},
      {"code 10 in hex", WithToken(kCode0, "0x0A")},
      {"code 10 in upper-case hex", WithToken(kCode0, "0XA")},
      {"code 10 with a plus sign", WithToken(kCode0, "+10")},
      {"signed octal", WithToken(kCode0, "+012")},
      {"mark 1 as 01", WithToken(kMark0, "01")},
      {"mark 0 as -0", WithToken(kMark0 + 1, "-0")},
      {"the row in hex", WithToken(-1, "0x" + tokens.back())},
      // "%i" takes the 0 of "08" as an octal number and starts the next one at the 8.
      {"empty Cell, solution 8 written as 08", Replaced(sample, " 0 8 ", " 08 ")},
      {"like the C library, 0x without hex digits is 0", Replaced(sample, " 0 8 ", " 0x 8 ")},
  };
  const std::string expected = Describe(ReadSavedGame(sample));
  // If the sample itself were refused, every refused case would match it and the test would pass
  // for nothing.
  ASSERT_NE(expected, "refused");
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ReadSavedGame(c.text)), expected) << c.name;
  }
}

TEST(SavedGameRead, NumbersAsPercentIReadsThem) {
  struct Case {
    std::string spelling;  // of Cell 0's solution digit
    int digit;             // 0: the file is refused
  };
  // Digits 1 to 9 are taken: 011 is octal for 9, but 012 is 10 and refused. In 09 the number ends
  // after the 0, which is no solution digit. In 5x the 5 is read, but the x cannot start the next
  // code.
  const Case cases[] = {
      {"5", 5},   {"05", 5},   {"+5", 5},  {"0x5", 5}, {"0X5", 5},  {"+0x9", 9},
      {"011", 9}, {"0x09", 9}, {"-5", 0},  {"09", 0},  {"08", 0},   {"0", 0},
      {"10", 0},  {"0xa", 0},  {"012", 0}, {"0x", 0},  {"+", 0},    {"-", 0},
      {"+-5", 0}, {"5.", 0},   {"5x", 0},  {"x5", 0},  {"0x5g", 0}, {"\xef\xbc\x95", 0},
  };
  for (const Case& c : cases) {
    const std::optional<SavedGame> read = ReadSavedGame(WithToken(kSolution0, c.spelling));
    // A refusal counts as 0, which cannot be mistaken for a solution digit, as 0 is refused too.
    EXPECT_EQ(read ? read->solution[0] : 0, c.digit) << c.spelling;
  }
  // Hex letters of either case, up to f, in a code, where values above 9 are taken.
  const Case codes[] = {
      {"0xb", 11}, {"0xB", 11}, {"0xf", 15}, {"0xF", 15}, {"0x0f", 15}, {"0x13", 19},
  };
  for (const Case& c : codes) {
    const std::optional<SavedGame> read = ReadSavedGame(WithToken(kCode2, c.spelling));
    EXPECT_EQ(read ? read->board[2].code : 0, c.digit) << c.spelling;
  }
}

TEST(SavedGameLoad, RefusedFilesLeaveTheGameUntouched) {
  const std::string sample = SampleText();
  const std::vector<std::string> tokens = Tokens(sample);
  std::vector<std::string> truncated = tokens;
  // Without its last token the text is complete up to the selected column and lacks just the row.
  truncated.pop_back();
  struct Case {
    const char* name;
    std::string text;
  };
  // The codes 266 (256 + 10) and 4294967306 (2^32 + 10) stand in Cell 0 because its marks follow:
  // cut down to 8 or 32 bits they would turn into a fitting 10 and the file would be accepted. The
  // text cut at 20 characters keeps the 13 of the magic line and then "10 1 0 ", so it ends after
  // two marks.
  const Case cases[] = {
      {"empty file", ""},
      {"only whitespace", " \r\n\t\n"},
      {"magic in lower case", Replaced(sample, "KWADRATORIUM", "kwadratorium")},
      {"magic with a character appended", Replaced(sample, "KWADRATORIUM", "KWADRATORIUMS")},
      {"magic with a character in front", "X" + sample},
      {"magic with a NUL byte glued on", Replaced(sample, "\n", std::string("\0\n", 2))},
      {"a very long first word", std::string(40, 'K') + "\n" + sample.substr(13)},
      {"magic only", "KWADRATORIUM\n"},
      {"ends before the selected row", Join(truncated, " ")},
      {"ends inside the marks", sample.substr(0, 20)},
      {"a word for a code", WithToken(kCode0, "ten")},
      {"a word for a mark", WithToken(kMark0, "o")},
      {"a NUL byte for a digit", WithToken(kSolution0, std::string("\0", 1))},
      {"a letter for the column", WithToken(-2, "c")},
      {"a sign alone for the row", WithToken(-1, "-")},
      // On an empty Cell: on a pencil cell the marks would be misread and refuse it anyway.
      {"code 20", WithToken(kCode2, "20")},
      {"flagged code 24", WithToken(kCode2, "24")},
      {"code 0x14", WithToken(kCode2, "0x14")},
      {"code -1", WithToken(kCode2, "-1")},
      {"code 266, whose low byte is 10", WithToken(kCode0, "266")},
      {"code 2^32 + 10", WithToken(kCode0, "4294967306")},
      {"a code of many digits", WithToken(kCode0, std::string(60, '9'))},
      {"mark 2", WithToken(kMark0, "2")},
      {"mark -1", WithToken(kMark0, "-1")},
      {"solution digit 0", WithToken(kSolution0, "0")},
      {"solution digit 10", WithToken(kSolution0, "10")},
      {"column 9", WithToken(-2, "9")},
      {"column -1", WithToken(-2, "-1")},
      {"row 9", WithToken(-1, "9")},
      {"row 0x10", WithToken(-1, "0x10")},
  };
  testing::TempFolder folder;
  for (const Case& c : cases) {
    // Each case gets a fresh game, so a change made by one cannot hide in the next.
    GameState g;
    testing::FillGameInPlay(g);
    const std::string before = DumpGame(g);
    // The same text is tried twice, straight from memory and through a file, where the refusal
    // must also come back as the right result.
    EXPECT_FALSE(ReadSavedGame(c.text).has_value()) << c.name;
    const std::string path = (folder / "refused.kwr").string();
    testing::WriteBytes(path, c.text);
    EXPECT_EQ(LoadGameFile(g, path), FileResult::kNotValidFile) << c.name;
    // A load that copied Cells while still reading would show here, since several cases break only
    // at the very end of the text.
    EXPECT_EQ(DumpGame(g), before) << c.name;
  }
}

}  // namespace
}  // namespace kw
