// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Resource, command and control numbers: the program's own numbering, written once.

namespace kw {

// Commands (menu items, menu-bar buttons, the accelerator).
constexpr int kCmdAbout = 40003;
constexpr int kCmdEasy = 40005;
constexpr int kCmdMedium = 40006;
constexpr int kCmdHard = 40007;
constexpr int kCmdExpert = 40008;
constexpr int kCmdExit = 40009;
constexpr int kCmdExtrasMenu = 40011;
constexpr int kCmdInsertPossible = 40012;
constexpr int kCmdMarkWrong = 40013;
constexpr int kCmdSkins = 40014;
constexpr int kCmdInfo = 40015;
constexpr int kCmdNewMenu = 40031;
constexpr int kCmdLanguage = 40032;
constexpr int kCmdShowSolution = 40033;
constexpr int kCmdUndo = 40035;
constexpr int kCmdRedo = 40036;
constexpr int kCmdSave = 40039;
constexpr int kCmdLoad = 40040;
constexpr int kCmdMarkDouble = 40041;
// Keys only: copying the puzzle in play, and playing one from the clipboard.
constexpr int kCmdCopyPuzzle = 40050;
constexpr int kCmdPastePuzzle = 40051;

// Dialog templates, menu-bar template, accelerator table, pictures.
constexpr int kDlgAbout = 103;
constexpr int kDlgLanguage = 207;
constexpr int kDlgInfo = 208;
constexpr int kDlgSkins = 209;
constexpr int kMenuBarTemplate = 102;
constexpr int kAcceleratorTable = 3;
constexpr int kIconProgram = 101;
constexpr int kBitmapFlagGermany = 107;
constexpr int kBitmapFlagUk = 108;
constexpr int kBitmapPreviewExotic = 111;
constexpr int kBitmapPreviewOrchid = 112;
constexpr int kBitmapPreviewPlain = 113;
constexpr int kBitmapPreviewNite = 114;
constexpr int kBitmapPreviewDjungle = 115;
constexpr int kBitmapPreviewFog = 116;

// Dialog controls.
constexpr int kCtlDone = 1;
constexpr int kCtlOk = 502;
constexpr int kCtlInfoTitle = 1087;
constexpr int kCtlInfoVersion = 1088;
constexpr int kCtlEnglish = 1001;
constexpr int kCtlDeutsch = 1004;
constexpr int kCtlSkinPlain = 1002;
constexpr int kCtlSkinNite = 1003;
constexpr int kCtlSkinDjungle = 1004;
constexpr int kCtlSkinFog = 1005;
constexpr int kCtlSkinExotic = 1006;
constexpr int kCtlSkinOrchid = 1007;

}  // namespace kw
