// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "storage/puzzle_html.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kw {

namespace {

bool Is(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE &&
         std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// The elements a web page lays a grid's squares out with.
bool IsCellElement(const xmlNode* n) {
  for (const char* name : {"td", "th", "div", "span", "input", "li"}) {
    if (Is(n, name)) return true;
  }
  return false;
}

// Elements deeper than this are left out: no grid needs them, and the walks below recurse.
constexpr int kDepthLimit = 64;

const xmlNode* FindInput(const xmlNode* n, int depth = 0) {
  if (Is(n, "input")) return n;
  if (depth == kDepthLimit) return nullptr;
  for (const xmlNode* c = n->children; c; c = c->next) {
    if (const xmlNode* found = FindInput(c, depth + 1)) return found;
  }
  return nullptr;
}

std::string Owned(xmlChar* text) {
  std::string s = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return s;
}

// A square's digit: its one digit, blanks around it left out. Empty, '.', '0', several digits
// (candidates) or anything else: an empty square.
uint8_t DigitOf(const xmlNode* n) {
  const xmlNode* input = FindInput(n);
  const std::string text =
      input ? Owned(xmlGetProp(input, BAD_CAST "value")) : Owned(xmlNodeGetContent(n));
  char digit = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {  // a no-break space
      ++i;
      continue;
    }
    if (digit != 0) return 0;
    digit = c;
  }
  return digit >= '1' && digit <= '9' ? static_cast<uint8_t>(digit - '0') : 0;
}

// The rows of a table, those of tables inside it left out.
void RowsOf(const xmlNode* n, std::vector<const xmlNode*>& rows, int depth = 0) {
  if (depth == kDepthLimit) return;
  for (const xmlNode* c = n->children; c; c = c->next) {
    if (Is(c, "tr")) {
      rows.push_back(c);
    } else if (c->type == XML_ELEMENT_NODE && !Is(c, "table")) {
      RowsOf(c, rows, depth + 1);
    }
  }
}

std::vector<const xmlNode*> CellsOf(const xmlNode* row) {
  std::vector<const xmlNode*> cells;
  for (const xmlNode* c = row->children; c; c = c->next) {
    if (Is(c, "td") || Is(c, "th")) cells.push_back(c);
  }
  return cells;
}

struct Search {
  PuzzleRead table;  // the table nearest to a puzzle, as far as one was seen
  int tableScore = -1;
  const xmlNode* grid = nullptr;  // the innermost element holding exactly 81 squares
  int squares = 0;                // the squares of the whole page
};

void CheckTable(const xmlNode* table, Search& s) {
  std::vector<const xmlNode*> rows;
  RowsOf(table, rows);
  PuzzleRead read;
  int score = 0;
  if (rows.size() != 9) {
    read.problem = PuzzleProblem::kTableRows;
    read.count = static_cast<int>(rows.size());
    score = 9 - std::min(9, std::abs(read.count - 9));
  } else {
    score = 10;
    for (int r = 0; r < 9 && read.problem == PuzzleProblem::kNone; ++r) {
      const std::vector<const xmlNode*> cells = CellsOf(rows[r]);
      if (cells.size() != 9) {
        read.problem = PuzzleProblem::kTableRowCells;
        read.where = r + 1;
        read.count = static_cast<int>(cells.size());
        break;
      }
      for (int c = 0; c < 9; ++c) read.givens[r * 9 + c] = DigitOf(cells[c]);
    }
    if (read.problem == PuzzleProblem::kNone) score = 11;
  }
  if (score > s.tableScore) {
    s.table = read;
    s.tableScore = score;
  }
}

// The squares under the node: cell elements with no cell element inside.
int Visit(const xmlNode* n, Search& s, int depth = 0) {
  int squares = 0;
  for (const xmlNode* c = n->children; c && depth < kDepthLimit; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) squares += Visit(c, s, depth + 1);
  }
  if (Is(n, "table")) CheckTable(n, s);
  if (squares == 0 && IsCellElement(n)) squares = 1;
  if (squares == 81 && !s.grid) s.grid = n;
  return squares;
}

void Collect(const xmlNode* n, std::vector<const xmlNode*>& squares, int depth = 0) {
  bool inner = false;
  for (const xmlNode* c = n->children; c && depth < kDepthLimit; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    const size_t before = squares.size();
    Collect(c, squares, depth + 1);
    inner = inner || squares.size() > before;
  }
  if (!inner && IsCellElement(n)) squares.push_back(n);
}

// The page's text with a line end after each block, as a browser lays it out.
void PageText(const xmlNode* n, std::string& text, int depth = 0) {
  for (const xmlNode* c = n->children; c && depth < kDepthLimit; c = c->next) {
    if (c->type == XML_TEXT_NODE && c->content) {
      text += reinterpret_cast<const char*>(c->content);
    } else if (c->type == XML_ELEMENT_NODE) {
      PageText(c, text, depth + 1);
      for (const char* block : {"p", "div", "pre", "br", "tr", "li", "h1", "h2", "h3", "h4"}) {
        if (Is(c, block)) text += '\n';
      }
    }
  }
}

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

}  // namespace

PuzzleRead ReadPuzzleHtml(std::string_view html) {
  PuzzleRead read;
  if (html.size() > kPuzzleHtmlLimit) {
    read.problem = PuzzleProblem::kTooLong;
    read.where = static_cast<int>(kPuzzleHtmlLimit);
    return read;
  }
  // Some browsers put their markup on the clipboard in UTF-16, with a byte order mark.
  const bool utf16 = html.starts_with("\xFF\xFE") || html.starts_with("\xFE\xFF");
  // Nothing is fetched, and a broken page is read as a browser would read it, without a word.
  const std::unique_ptr<xmlDoc, DocFree> doc(htmlReadMemory(
      html.data(), static_cast<int>(html.size()), nullptr, utf16 ? "UTF-16" : "UTF-8",
      HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
          HTML_PARSE_COMPACT));
  const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  read.problem = PuzzleProblem::kCellCount;
  if (!root) return read;
  Search s;
  for (const xmlNode* n = root; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) s.squares += Visit(n, s);
  }
  if (s.tableScore == 11) return s.table;
  if (s.grid) {
    std::vector<const xmlNode*> squares;
    Collect(s.grid, squares);
    read.problem = PuzzleProblem::kNone;
    for (int i = 0; i < 81; ++i) read.givens[i] = DigitOf(squares[i]);
    return read;
  }
  if (s.tableScore >= 0) return s.table;
  // No squares laid out: the page's text may hold a drawn grid or a labelled line.
  std::string text;
  PageText(root, text);
  const PuzzleRead fromText = ReadPuzzleForm(text);
  if (fromText.problem == PuzzleProblem::kNone) return fromText;
  // A few elements are no grid.
  read.problem = PuzzleProblem::kPageCells;
  read.count = s.squares < 9 ? 0 : s.squares;
  return read;
}

}  // namespace kw
