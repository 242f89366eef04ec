#pragma once
// Save and load through the file dialogs, with the messages in the player's language.
#include <string>

#include "app/shell.h"

namespace kw {

// The save dialog's own rule for the name saved (see plat::CompleteSaveName), applied again
// to what the dialog gives, so the game shows under the load filter whatever gave the name.
std::string WithSavedGameExtension(const std::string& path);
void SaveGameCommand(Shell& shell);
void LoadGameCommand(Shell& shell);

}  // namespace kw
