#pragma once
// Reading a whole file, with a cap. No Qt here.
#include <cstddef>
#include <optional>
#include <string>

namespace plat {

// The file's bytes, or nullopt when it cannot be opened or read (a folder opens but cannot be
// read). Reading stops once more than `cap` bytes are in, so a result longer than `cap` means
// "too large" however large the file really is (a device that never ends, say).
std::optional<std::string> ReadFileUpTo(const std::string& path, size_t cap);

}  // namespace plat
