#pragma once
// Save and load through the file dialogs, with the messages in the player's language.
#include <string>

#include "app/shell.h"

namespace kw {

// A new name chosen without an extension gets ".kwr", so the game shows under the load filter;
// a name that exists stays as it is.
std::string WithSavedGameExtension(const std::string& path);
void SaveGameCommand(Shell& shell);
void LoadGameCommand(Shell& shell);

}  // namespace kw
