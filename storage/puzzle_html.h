// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// A puzzle in a web page, as a browser puts a selection on the clipboard (text/html): a table of
// 9 rows of 9 cells, or 81 cell elements in document order (a grid of divs, spans or inputs),
// each with its digit as its text or its value; or, with none of those, the page's text in any
// form the text reader knows. Read with libxml2's HTML parser.
#include <string_view>

#include "storage/puzzle_text.h"

namespace kw {

// The givens, or why the page holds none: kTableRows, kTableRowCells or kPageCells (the most
// cells in one part of the page). Longer pages than kPuzzleHtmlLimit are refused unread.
PuzzleRead ReadPuzzleHtml(std::string_view html);

}  // namespace kw
