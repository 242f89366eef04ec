// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Writes the program's pictures as PNG files, drawn by the game's own painter: the icon in the
// desktop's icon sizes, and the whole screen in each skin.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "ui/pictures.h"
#include "ui/ui.h"

namespace {

// Indexed by skin - 1, so the order must follow the skin numbers of SchemeOf, and a seventh skin
// needs a seventh entry: the loop in main reads up to kSkinCount.
const char* const kSkinNames[] = {"orchid", "plain", "nite", "djungle", "fog", "exotic"};

bool Save(const std::filesystem::path& path, const kw::Picture& p) {
  std::filesystem::create_directories(path.parent_path());
  if (plat::SavePicturePng(path.string(), p.width, p.height, p.pixels)) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "icons" && std::string(argv[1]) != "screens")) {
    std::fprintf(stderr, "usage: kwadratorium-pictures icons|screens FOLDER\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!plat::InitPlatform(argc, argv, "kwadratorium-pictures")) return 1;
  const std::filesystem::path folder = argv[2];
  bool ok = true;
  if (std::string(argv[1]) == "icons") {
    for (int size : {16, 32, 48, 64, 128, 256}) {
      const std::string dir = std::to_string(size) + "x" + std::to_string(size);
      ok &= Save(folder / dir / "apps" / "kwadratorium.png", kw::ProgramIcon(size));
    }
  } else {
    kw::Ui ui;
    kw::CreateFonts(ui);
    for (int skin = 1; skin <= kw::kSkinCount; ++skin) {
      const std::string name = std::string("screen-") + kSkinNames[skin - 1] + ".png";
      ok &= Save(folder / name, kw::ScreenPicture(ui.fonts, skin, 2));
    }
  }
  return ok ? 0 : 1;
}
