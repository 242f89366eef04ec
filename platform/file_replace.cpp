// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "platform/file_calls.h"
#include "platform/program_name.h"

namespace plat {

FileCalls& Calls() {
  static FileCalls calls = {
      [](const char* folder, int flags, mode_t mode) {
        return open(folder, O_TMPFILE | flags, mode);
      },
      [](const char* path, int flags, mode_t mode) {
        return open(path, O_CREAT | O_EXCL | flags, mode);
      },
      pwrite,
      fsync,
      close,
      flock,
      rename,
      [](const char* from, const char* to) {
        return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
      },
      link,
  };
  return calls;
}

std::string TemporaryPrefix() {
  return "." + ProgramName() + "-";
}

namespace {

// A file descriptor closed on every way out.
struct Fd {
  int fd = -1;
  explicit Fd(int f = -1) : fd(f) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(Fd&& other) noexcept {
    Close();
    fd = std::exchange(other.fd, -1);
    return *this;
  }
  // Closes now; false when closing reports an error (a write that failed late).
  bool Close() {
    const int f = std::exchange(fd, -1);
    return f < 0 || Calls().close(f) == 0;
  }
};

struct Temporary {
  Fd file;           // written through, then closed to learn whether the writes held
  Fd held;           // the same open file, locked: it keeps the lock until the rename is done
  std::string name;  // empty while the file has none
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the kernel would refuse to follow this link where it guards shared folders
// (fs.protected_symlinks): in a sticky folder that anyone may write, only the links of the
// follower or of the folder's owner are followed. The rule holds here whatever the setting, since
// the links are followed here and not by the kernel.
bool GuardedLink(const std::string& link) {
  struct stat st, folder;
  if (lstat(link.c_str(), &st) != 0 || stat(FolderOf(link).c_str(), &folder) != 0) return true;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return shared && st.st_uid != geteuid() && st.st_uid != folder.st_uid;
}

// The parts of a path between its slashes, last first.
std::vector<std::string> PartsLastFirst(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    const size_t slash = path.rfind('/');
    const std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  }
  return parts;
}

}  // namespace

// Follows every link in the path, in its folders as in its last part, as the kernel would: saving
// through a link changes the file it names, as writing in place would, also where that file does
// not exist yet. Each link is checked here, so the rule for shared folders holds for all of them.
std::optional<FollowedPath> FollowLinks(const std::string& path) {
  constexpr int kMostLinks = 40;  // the kernel's own limit in one name
  // The system would take a name with a zero byte for the shorter one before it.
  if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  FollowedPath followed;
  // What is done so far holds no link; "" stands for the root.
  std::string done = path.front() == '/' ? "" : ".";
  std::vector<std::string> rest = PartsLastFirst(path);
  for (int hops = 0; !rest.empty();) {
    const std::string part = std::move(rest.back());
    rest.pop_back();
    if (part == "..") {
      struct stat st;
      if (stat(done.empty() ? "/" : done.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
      // Up one folder, where "done" ends in one: the root's parent is the root.
      if (done.empty()) continue;
      const size_t slash = done.rfind('/');
      const bool up = slash != std::string::npos && done.compare(slash + 1, 2, "..") != 0;
      done = up ? done.substr(0, slash) : done + "/..";
      continue;
    }
    const std::string next = done + "/" + part;
    char target[PATH_MAX];
    const ssize_t n = readlink(next.c_str(), target, sizeof target);
    if (n < 0) {  // no link (or nothing at all) by that name
      done = next;
      continue;
    }
    if (++hops > kMostLinks || GuardedLink(next)) return std::nullopt;
    followed.throughLink = true;
    const std::string_view link(target, static_cast<size_t>(n));
    if (link.front() == '/') done.clear();
    for (std::string& p : PartsLastFirst(link)) rest.push_back(std::move(p));
  }
  followed.path = done.empty() ? "/" : done;
  return followed;
}

namespace {

// The name of a writer's attempt at a temporary file: first this user's own few names, where the
// sweep finds them, then random ones, where others took all of those.
std::string TemporaryName(const std::string& folder, int attempt) {
  if (attempt < kTemporarySlots) return folder + "/" + TemporarySlotName(attempt);
  std::random_device random;
  char tag[17];
  std::snprintf(tag, sizeof tag, "%08x%08x", random(), random());
  return folder + "/" + TemporaryPrefix() + tag + ".tmp";
}

// Removes the name when it still stands for the open file.
void UnlinkIfSame(const std::string& name, int fd) {
  struct stat opened, named;
  if (fstat(fd, &opened) == 0 && lstat(name.c_str(), &named) == 0 &&
      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
    unlink(name.c_str());
  }
}

}  // namespace

std::string TemporarySlotName(int slot) {
  return TemporaryPrefix() + std::to_string(geteuid()) + "-" + std::to_string(slot) + ".tmp";
}

// A writer holds a lock on its named file until it is renamed, so a file that can be locked has
// no writer any more. Only the few names a writer of this user tries first are looked at, so the
// sweep costs the same however many files the folder holds, and only a regular file of this
// user's goes.
void ClearTemporaryLeftovers(const std::string& folder) {
  for (int slot = 0; slot < kTemporarySlots; ++slot) {
    const std::string path = folder + "/" + TemporarySlotName(slot);
    Fd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat held;
    if (fd.fd < 0 || fstat(fd.fd, &held) != 0 || !S_ISREG(held.st_mode)) continue;
    if (held.st_uid != geteuid()) continue;
    if (flock(fd.fd, LOCK_EX | LOCK_NB) != 0) continue;  // its writer is still at work
    // Only the file that was locked: the name may have been renamed into place meanwhile.
    UnlinkIfSame(path, fd.fd);
  }
}

namespace {

// An unnamed file where the file system has them, so a crash while writing leaves nothing; a
// named, locked one otherwise. The lock is never waited for: whoever may read the folder may lock
// a new file first (another writer's sweep, or another user), and then a fresh name is taken.
bool OpenTemporary(const std::string& folder, mode_t mode, Temporary& t) {
  t.file = Fd(Calls().openUnnamed(folder.c_str(), O_WRONLY | O_CLOEXEC, mode));
  for (int attempt = 0; t.file.fd < 0 && attempt < 100; ++attempt) {
    const std::string name = TemporaryName(folder, attempt);
    Fd fd(Calls().openNew(name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd.fd < 0 && errno == EEXIST) continue;
    if (fd.fd < 0) return false;
    if (Calls().flock(fd.fd, LOCK_EX | LOCK_NB) != 0) {
      const bool taken = errno == EWOULDBLOCK;
      UnlinkIfSame(name, fd.fd);
      if (taken) continue;
      return false;
    }
    // Another writer's sweep may have taken the file between creating and locking: then it is
    // gone.
    struct stat st;
    if (fstat(fd.fd, &st) != 0 || st.st_nlink == 0) continue;
    t.file = std::move(fd);
    t.name = name;
  }
  if (t.file.fd < 0) return false;
  t.held = Fd(dup(t.file.fd));
  if (t.held.fd >= 0 && Calls().flock(t.held.fd, LOCK_EX | LOCK_NB) == 0) return true;
  if (!t.name.empty()) unlink(t.name.c_str());
  return false;
}

// A temporary file that is not used after all.
void Discard(Temporary& t) {
  if (!t.name.empty()) unlink(t.name.c_str());
  t.file.Close();
  t.held.Close();
}

// Links the unnamed file into the folder under a fresh name. Linking by descriptor needs a
// privilege; the descriptor's entry under /proc does not.
bool NameTemporary(const std::string& folder, Temporary& t) {
  const std::string self = "/proc/self/fd/" + std::to_string(t.held.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(folder, attempt);
    if (linkat(t.held.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ||
        linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      t.name = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  off_t at = 0;
  while (!bytes.empty()) {
    const ssize_t n = Calls().pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
    at += n;
  }
  return true;
}

// Without a temporary file the target itself is overwritten; every step that fails is reported,
// since the file may then be half old, half new.
ReplaceResult WriteInPlace(Fd& fd, std::string_view bytes) {
  bool ok = WriteAll(fd.fd, bytes) && ftruncate(fd.fd, static_cast<off_t>(bytes.size())) == 0 &&
            Calls().fsync(fd.fd) == 0;
  ok = fd.Close() && ok;
  return ok ? ReplaceResult::kOk : ReplaceResult::kWriteError;
}

// The rename is only on disk once the folder is. A file system that cannot sync folders is left
// at that: the new file is in place either way.
void SyncFolder(const std::string& folder) {
  Fd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.fd >= 0) fsync(fd.fd);
}

}  // namespace

ReplaceResult ReplaceFile(const std::string& path, std::string_view bytes) {
  // A name that ends in a slash is a folder's.
  const std::optional<FollowedPath> followed = FollowLinks(path);
  if (!followed || path.back() == '/') return ReplaceResult::kCannotOpen;
  const std::string& target = followed->path;
  const std::string folder = FolderOf(target);

  // A file that is there must be a regular file this user may write: looked at before opening,
  // since opening a device can act on it and a FIFO without a reader does not open.
  struct stat old;
  const bool exists = lstat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return ReplaceResult::kCannotOpen;
  Fd existing;
  if (exists) {
    if (!S_ISREG(old.st_mode)) return ReplaceResult::kCannotOpen;
    existing = Fd(open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (existing.fd < 0 || fstat(existing.fd, &old) != 0 || !S_ISREG(old.st_mode))
      return ReplaceResult::kCannotOpen;
  }

  ClearTemporaryLeftovers(folder);
  Temporary t;
  const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
  bool temporary = OpenTemporary(folder, mode, t);
  // A replaced file keeps its owner and group. Where this user may not give the new file away
  // (another user's file that anyone may write), the file is written in place, so it stays
  // theirs; in a sticky folder it could not be replaced by another file at all.
  if (temporary && exists && fchown(t.file.fd, old.st_uid, old.st_gid) != 0) {
    Discard(t);
    temporary = false;
  }
  if (!temporary) {
    return exists ? WriteInPlace(existing, bytes) : ReplaceResult::kCannotOpen;
  }
  existing.Close();
  // And its access rights, which the owner's change may have cut.
  if (exists) fchmod(t.file.fd, mode);

  const bool written = WriteAll(t.file.fd, bytes) && Calls().fsync(t.file.fd) == 0;
  const bool closed = t.file.Close();
  const bool ok = written && closed && (!t.name.empty() || NameTemporary(folder, t)) &&
                  Calls().rename(t.name.c_str(), target.c_str()) == 0;
  if (!ok) {
    if (!t.name.empty()) unlink(t.name.c_str());
    return ReplaceResult::kWriteError;
  }
  SyncFolder(folder);
  return ReplaceResult::kOk;
}

}  // namespace plat
