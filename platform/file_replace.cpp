#include "platform/file_replace.h"

#include <dirent.h>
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

namespace plat {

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
    return f < 0 || close(f) == 0;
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

// Follows links until the name is no link: saving through a link changes the file it names, as
// writing in place would, also where that file does not exist yet. nullopt for a loop of links.
std::optional<std::string> ResolveLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    char target[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), target, sizeof target);
    if (n < 0) return path;  // no link (or nothing at all) by that name
    const std::string next(target, static_cast<size_t>(n));
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return std::nullopt;
}

bool IsTemporaryName(std::string_view name) {
  return name.size() > kTemporaryPrefix.size() + 4 && name.starts_with(kTemporaryPrefix) &&
         name.ends_with(".tmp");
}

std::string TemporaryName(const std::string& folder) {
  std::random_device random;
  char tag[17];
  std::snprintf(tag, sizeof tag, "%08x%08x", random(), random());
  return folder + "/" + std::string(kTemporaryPrefix) + tag + ".tmp";
}

// Removes the named temporary files whose writer is gone (killed between naming and renaming, or
// on a file system without unnamed files): a writer holds a lock on its file until it is renamed.
void ClearLeftovers(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const std::string path = folder + "/" + entry->d_name;
    Fd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat held, named;
    if (fd.fd < 0 || fstat(fd.fd, &held) != 0 || !S_ISREG(held.st_mode)) continue;
    if (flock(fd.fd, LOCK_EX | LOCK_NB) != 0) continue;  // its writer is still at work
    // Only the file that was locked: the name may have been renamed into place meanwhile.
    if (lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
      unlink(path.c_str());
    }
  }
  closedir(dir);
}

// An unnamed file where the file system has them, so a crash while writing leaves nothing; a
// named, locked one otherwise.
bool OpenTemporary(const std::string& folder, mode_t mode, unsigned faults, Temporary& t) {
  if (!(faults & kFaultNoUnnamed))
    t.file = Fd(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  for (int attempt = 0; t.file.fd < 0 && attempt < 100; ++attempt) {
    const std::string name = TemporaryName(folder);
    Fd fd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd.fd < 0 && errno == EEXIST) continue;
    if (fd.fd < 0) return false;
    // Another writer's sweep may take the file between creating and locking: then it is gone.
    struct stat st;
    if (flock(fd.fd, LOCK_EX) != 0 || fstat(fd.fd, &st) != 0) {
      unlink(name.c_str());
      return false;
    }
    if (st.st_nlink == 0) continue;
    t.file = std::move(fd);
    t.name = name;
  }
  if (t.file.fd < 0) return false;
  t.held = Fd(dup(t.file.fd));
  if (t.held.fd >= 0 && flock(t.held.fd, LOCK_EX) == 0) return true;
  if (!t.name.empty()) unlink(t.name.c_str());
  return false;
}

// Links the unnamed file into the folder under a fresh name. Linking by descriptor needs a
// privilege; the descriptor's entry under /proc does not.
bool NameTemporary(const std::string& folder, Temporary& t) {
  const std::string self = "/proc/self/fd/" + std::to_string(t.held.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(folder);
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
    const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
    at += n;
  }
  return true;
}

// Without a temporary file the target itself is overwritten; every step that fails is reported,
// since the file may then be half old, half new.
ReplaceResult WriteInPlace(Fd& fd, std::string_view bytes, unsigned faults) {
  bool ok = !(faults & kFaultWrite) && WriteAll(fd.fd, bytes) &&
            ftruncate(fd.fd, static_cast<off_t>(bytes.size())) == 0 && !(faults & kFaultSync) &&
            fsync(fd.fd) == 0;
  ok = fd.Close() && !(faults & kFaultClose) && ok;
  return ok ? ReplaceResult::kOk : ReplaceResult::kWriteError;
}

// The rename is only on disk once the folder is. A file system that cannot sync folders is left
// at that: the new file is in place either way.
void SyncFolder(const std::string& folder) {
  Fd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.fd >= 0) fsync(fd.fd);
}

}  // namespace

ReplaceResult ReplaceFile(const std::string& path, std::string_view bytes, unsigned faults) {
  const std::optional<std::string> resolved = ResolveLinks(path);
  if (!resolved || resolved->empty() || resolved->back() == '/') return ReplaceResult::kCannotOpen;
  const std::string& target = *resolved;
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

  ClearLeftovers(folder);
  Temporary t;
  const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
  if ((faults & kFaultNoTemporary) || !OpenTemporary(folder, mode, faults, t)) {
    return exists ? WriteInPlace(existing, bytes, faults) : ReplaceResult::kCannotOpen;
  }
  existing.Close();
  if (exists) {
    // A replaced file keeps its owner where that is allowed, and its access rights.
    // Only a privileged user may give a file away; otherwise the new file is this user's.
    [[maybe_unused]] const int owned = fchown(t.file.fd, old.st_uid, old.st_gid);
    fchmod(t.file.fd, mode);
  }

  const bool written = !(faults & kFaultWrite) && WriteAll(t.file.fd, bytes) &&
                       !(faults & kFaultSync) && fsync(t.file.fd) == 0;
  const bool closed = t.file.Close() && !(faults & kFaultClose);
  const bool ok = written && closed && (!t.name.empty() || NameTemporary(folder, t)) &&
                  !(faults & kFaultRename) && rename(t.name.c_str(), target.c_str()) == 0;
  if (!ok) {
    if (!t.name.empty()) unlink(t.name.c_str());
    return ReplaceResult::kWriteError;
  }
  SyncFolder(folder);
  return ReplaceResult::kOk;
}

}  // namespace plat
