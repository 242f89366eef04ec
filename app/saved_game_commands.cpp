#include "app/saved_game_commands.h"

#include <filesystem>

#include "resources/strings.h"
#include "storage/saved_game.h"

namespace kw {

namespace {

void ShowResult(const Shell& shell, FileResult result) {
  if (const std::optional<Text> text = MessageOf(result)) {
    plat::MessageBox(shell.window, TextOf(*text, shell.game.settings.language), shell.titleText,
                     plat::kMbOk | plat::kMbIconExclamation);
  }
}

}  // namespace

std::string WithSavedGameExtension(const std::string& path) {
  // A name that is there already is the one the dialog asked about replacing: the save writes
  // that, or refuses it when it is no regular file (a device typed in by name, say).
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return path;
  return std::filesystem::path(path).has_extension() ? path : path + ".kwr";
}

void SaveGameCommand(Shell& shell) {
  const int language = shell.game.settings.language;
  const std::optional<std::string> path = plat::GetSaveFileName(
      shell.window, TextOf(Text::FileFilter, language), TextOf(Text::FilePattern, language));
  if (!path) return;
  const FileResult result = SaveGameFile(shell.game, WithSavedGameExtension(*path));
  plat::ForceSoftKeyboardDown(shell.window);
  ShowResult(shell, result);
}

void LoadGameCommand(Shell& shell) {
  const int language = shell.game.settings.language;
  const std::optional<std::string> path = plat::GetOpenFileName(
      shell.window, TextOf(Text::FileFilter, language), TextOf(Text::FilePattern, language));
  if (!path) return;
  ShowResult(shell, LoadGameFile(shell.game, *path));
}

}  // namespace kw
