// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Replacing a file's contents whole: the saved game and the settings store both go through here.
// No Qt here.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

enum class ReplaceResult : int {
  kOk,
  kCannotOpen,  // no file can be written there; nothing was touched
  kWriteError,  // writing failed; unless it was written in place, the old file is as it was
};

// Writes `bytes` to the file at `path`, following links to the file they name, in the path's
// folders as in its last part. Only a regular file is ever written: anything else there (a
// folder, a FIFO, a device) is refused untouched.
// The bytes go to an unnamed temporary file beside the target, which is synced, named and renamed
// over the target, and then the folder is synced. So a crash leaves the old or the new file, and
// at most a named temporary file for the instant between naming and renaming, which the next
// replacement in that folder clears away. Where no temporary file can be made, or where it could
// not keep the owner of the file it replaces, a target this user may write is written in place.
// A link in a sticky folder that anyone may write is followed only when it belongs to this user
// or to the folder's owner, as the kernel does where it guards such folders: every link in the
// path, whatever the kernel's setting.
// Tests make it fail at any step through the calls of platform/file_calls.h.
ReplaceResult ReplaceFile(const std::string& path, std::string_view bytes);

// The path ReplaceFile writes to for `path`, with every link in it followed, and whether there
// was one; nullopt where it would refuse a link (or a loop of them).
struct FollowedPath {
  std::string path;
  bool throughLink = false;
};
std::optional<FollowedPath> FollowLinks(const std::string& path);

// Removes the temporary files that this user's writers killed between naming and renaming left
// in the folder; a file whose writer is still at work stays, and so does anything of others.
void ClearTemporaryLeftovers(const std::string& folder);

// Temporary files are named with this prefix, the program's name between a dot and a dash, and
// end in ".tmp". A writer tries this user's own few names first (the user's number and a slot),
// the only ones the sweep looks for, and random names only where all of those are taken.
std::string TemporaryPrefix();
constexpr int kTemporarySlots = 8;
std::string TemporarySlotName(int slot);

}  // namespace plat
