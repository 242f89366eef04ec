// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// One copy per user and desktop session. The copy that takes the lock file of its window's class
// and title in a folder of this user's own is the one that runs; the game asks for it before
// anything else at start-up (FindWindow), and the system lets go of it when a copy ends in any way,
// killed included, so a lock never outlives its copy. The running copy listens on a local socket
// beside the lock; a later start finds the lock taken and asks through the socket for the window to
// come to the front. The running copy answers from its event loop, so a copy that is stopped or
// hung is told from one that runs: being connected to is no answer. The socket is a plain Unix
// socket watched by the event loop, so the program needs no network library at start-up.
#include "platform/qt/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "platform/platform.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/seams.h"
#include "platform/qt/state.h"

namespace plat {
namespace qt {
namespace {

// The running copy takes the lock first and listens once its window exists; a later start waits
// this long for it to listen, then ends all the same.
constexpr int kListenWaitMs = 3000;
// How long a later start waits for the running copy to answer its request.
constexpr int kAnswerWaitMs = 2000;
constexpr char kRaiseRequest[] = "raise\n";
constexpr char kRaisedAnswer[] = "raised\n";

// Windows found in another copy, by the handle handed out for them: their socket's path.
std::map<Handle, QString>& RemoteWindows() {
  static std::map<Handle, QString> remotes;
  return remotes;
}

// A name this program holds the lock of, and the window and server that answer for it once
// they exist.
struct Claim {
  int lockFd = -1;
  Handle window = kNone;
  QPointer<InstanceServer> server;
};
// By socket path.
std::map<QString, Claim>& Claims() {
  static std::map<QString, Claim> claims;
  return claims;
}

// The session a copy belongs to: the display it shows on. Headless processes share no display,
// so each is a session of its own and parallel test runs never see each other.
QString Session() {
  if (!TheSeams().instanceSession.empty())
    return QString::fromStdString(TheSeams().instanceSession);
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal")
    return "p" + QString::number(QCoreApplication::applicationPid());
  QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (platform == "xcb" || display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
  return display;
}

// A folder or lock file of another user's that kept this copy from holding the others back.
QString& ForeignHolder() {
  static QString path;
  return path;
}

// Tells why this copy runs without holding the others back, once.
void Warn(const QString& why) {
  static QStringList told;
  if (told.contains(why)) return;
  told << why;
  std::fprintf(stderr, "%s: %s; another copy may start beside this one\n",
               qPrintable(QCoreApplication::applicationName()), qPrintable(why));
}

// A folder in the temporary folder that only this user may enter: made when missing, refused
// when another user owns it, since whoever owns it could hold the lock in it for ever.
bool PrivateFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  mkdir(path.constData(), 0700);
  struct stat st;
  const bool there = lstat(path.constData(), &st) == 0;
  if (!there || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
    if (there && st.st_uid != getuid()) ForeignHolder() = folder;
    Warn(folder + " is no folder of this user's own");
    return false;
  }
  return (st.st_mode & 077) == 0 || chmod(path.constData(), 0700) == 0;
}

// Where the lock and the socket go: $XDG_RUNTIME_DIR, the user's own and emptied at logout,
// when a file can be made there; otherwise a folder of this user's own in the temporary folder.
// Empty when neither will do.
QString InstanceFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (runtime.startsWith('/') && QFileInfo(runtime).isDir() &&
      access(QFile::encodeName(runtime).constData(), W_OK | X_OK) == 0)
    return runtime;
  const QString own = QDir::tempPath() + "/kw-" + QString::number(getuid());
  return PrivateFolder(own) ? own : QString();
}

// The socket's path; the lock file's is the same with ".lock". Empty when there is no folder
// for them.
QString InstancePath(const std::string& className, const std::string& title) {
  const QString folder = InstanceFolder();
  if (folder.isEmpty()) return {};
  QString name =
      QString("kw-%1-%2-%3-%4")
          .arg(getuid())
          .arg(Session(), QString::fromStdString(className), QString::fromStdString(title));
  name.replace(QRegularExpression("[^A-Za-z0-9_.-]"), "_");
  // A socket's path must fit in about a hundred bytes: a long name goes by its digest.
  if (name.size() > 64) {
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    name = "kw-" + QString::fromLatin1(digest.toHex().left(40));
  }
  return folder + "/" + name;
}

QByteArray LockFile(const QString& path) {
  return QFile::encodeName(path + ".lock");
}

// The socket address of a path, or nothing when the path is too long for one.
std::optional<sockaddr_un> AddressOf(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray bytes = QFile::encodeName(path);
  if (static_cast<size_t>(bytes.size()) >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
  return address;
}

// A connected socket to the path, or -1 with errno set. It never waits: EAGAIN tells a copy that
// listens but has left earlier connections waiting until no more are taken.
int ConnectTo(const QString& path) {
  const std::optional<sockaddr_un> address = AddressOf(path);
  if (!address) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// Whether the answer arrives on the socket within the wait.
bool AwaitAnswer(int fd) {
  constexpr size_t kLength = sizeof kRaisedAnswer - 1;
  char got[kLength];
  size_t have = 0;
  QElapsedTimer waited;
  waited.start();
  while (have < kLength) {
    const qint64 left = TheSeams().answerWaitMs.value_or(kAnswerWaitMs) - waited.elapsed();
    if (left <= 0) return false;
    pollfd in{fd, POLLIN, 0};
    const int ready = poll(&in, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = read(fd, got + have, kLength - have);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    have += static_cast<size_t>(n);
  }
  return std::memcmp(got, kRaisedAnswer, kLength) == 0;
}

int Listen(const QString& path) {
  const std::optional<sockaddr_un> address = AddressOf(path);
  if (!address) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  // Only this user may connect: the file is made without access for anyone else.
  const mode_t mask = umask(0077);
  const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
  umask(mask);
  if (!bound || listen(fd, 8) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void ReleaseClaim(const QString& path);

// A program that ends with its window still open takes its socket and lock files along.
void ReleaseClaimsAtExit() {
  static const bool registered = std::atexit([] {
                                   while (!Claims().empty()) {
                                     const auto first = Claims().begin();
                                     if (first->second.server) first->second.server->close();
                                     ReleaseClaim(first->first);
                                   }
                                 }) == 0;
  (void)registered;
}

// Takes the lock without waiting; false when another copy holds it. A lock file that cannot be
// made, or that is not this user's, holds nobody back: this copy runs, as it would where no lock
// can be had.
bool TakeLock(const QString& path) {
  ReleaseClaimsAtExit();
  const QByteArray file = LockFile(path);
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat locked, named;
    if (fd >= 0 && (fstat(fd, &locked) != 0 || locked.st_uid != getuid())) {
      ::close(fd);
      ForeignHolder() = QFile::decodeName(file);
      Warn(QFile::decodeName(file) + " belongs to another user");
      break;
    }
    if (fd < 0) {
      Warn(QFile::decodeName(file) + ": " + QString::fromLocal8Bit(std::strerror(errno)));
      break;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      ::close(fd);
      if (held) return false;
      break;
    }
    // The holder before may have removed the file while this copy waited on it: the lock then
    // counts only when it is on the file that bears the name now.
    if (stat(file.constData(), &named) == 0 && locked.st_ino == named.st_ino &&
        locked.st_dev == named.st_dev) {
      Claims()[path].lockFd = fd;
      return true;
    }
    ::close(fd);
  }
  Claims()[path];
  return true;
}

// The file goes while the lock is held, so no copy takes a lock on a file without a name.
void ReleaseClaim(const QString& path) {
  auto claim = Claims().find(path);
  if (claim == Claims().end()) return;
  if (claim->second.lockFd >= 0) {
    unlink(LockFile(path).constData());
    ::close(claim->second.lockFd);
  }
  Claims().erase(claim);
}

void BringToFront(Window& w) {
  if (!w.widget) return;
  w.widget->show();
  w.widget->setWindowState(w.widget->windowState() & ~Qt::WindowMinimized);
  w.widget->raise();
  w.widget->activateWindow();
}

// One connection from another copy: its lines are read as they come, until it closes.
void Serve(InstanceServer* server, int fd, Handle h) {
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, server);
  auto* pending = new QByteArray;
  QObject::connect(notifier, &QObject::destroyed, [fd, pending] {
    ::close(fd);
    delete pending;
  });
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, fd, pending, h] {
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) {
      notifier->setEnabled(false);
      notifier->deleteLater();
      return;
    }
    pending->append(buffer, n);
    for (qsizetype end; (end = pending->indexOf('\n')) >= 0;) {
      const QByteArray line = pending->left(end + 1);
      pending->remove(0, end + 1);
      if (line != kRaiseRequest) continue;
      if (TheSeams().raiseRequest) TheSeams().raiseRequest();
      if (Window* w = FindWindowRecord(h)) BringToFront(*w);
      // A few bytes on a local socket the asker has not read from: they fit at once. An asker
      // that gave up waiting has gone, and needs none; that is no signal to end this copy.
      [[maybe_unused]] const ssize_t sent =
          send(fd, kRaisedAnswer, sizeof kRaisedAnswer - 1, MSG_NOSIGNAL);
    }
  });
}

}  // namespace

void InstanceServer::close() {
  if (fd_ < 0) return;
  // The notifier on the socket outlives this call as a child; unregistered while the socket is
  // still open, it has nothing to complain about when it goes.
  for (auto* notifier : findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly)) {
    if (notifier->socket() == fd_) notifier->setEnabled(false);
  }
  ::close(fd_);
  fd_ = -1;
  unlink(QFile::encodeName(path_).constData());
}

void StartInstanceServer(Window& w) {
  const QString path = InstancePath(w.className, w.title);
  if (path.isEmpty()) return;
  if (!Claims().count(path) && !TakeLock(path)) return;  // another copy answers for the name
  Claim& claim = Claims()[path];
  if (claim.server && claim.server->IsListening()) return;  // so does a window of this copy
  // With the lock, no other copy listens here: a socket file is left from one that was killed.
  unlink(QFile::encodeName(path).constData());
  const int fd = Listen(path);
  if (fd < 0) return;
  auto* server = new InstanceServer(fd, path, w.widget.data());
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, server);
  const Handle h = w.handle;
  QObject::connect(notifier, &QSocketNotifier::activated, server, [server, fd, h] {
    for (int client; (client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;)
      Serve(server, client, h);
  });
  w.server = server;
  claim.window = h;
  claim.server = server;
  // The window is gone with its server: the name is free for the next copy.
  QObject::connect(server, &QObject::destroyed, [path, h] {
    auto claim = Claims().find(path);
    if (claim != Claims().end() && claim->second.window == h) ReleaseClaim(path);
  });
}

}  // namespace qt

Handle FindWindow(const std::string& className, const std::string& title) {
  if (!QCoreApplication::instance()) return kNone;
  qt::ForeignHolder().clear();
  const QString path = qt::InstancePath(className, title);
  if (path.isEmpty()) return kNone;
  if (auto claim = qt::Claims().find(path); claim != qt::Claims().end()) {
    // This copy holds the name: its window, or none yet.
    const Handle own = claim->second.window;
    return qt::FindWindowRecord(own) ? own : kNone;
  }
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    if (qt::TakeLock(path)) return kNone;
    // Another copy holds the lock; once it listens, it is found.
    const int fd = qt::ConnectTo(path);
    if (fd >= 0) {
      ::close(fd);
      break;
    }
    if (errno == EAGAIN) break;  // it listens, but takes no more connections
    if (waited.elapsed() > qt::TheSeams().listenWaitMs.value_or(qt::kListenWaitMs)) break;
    QThread::msleep(20);
  }
  const Handle h = qt::NewHandle();
  qt::RemoteWindows()[h] = path;
  return h;
}

bool SetForegroundWindow(Handle window) {
  if (qt::Window* w = qt::FindWindowRecord(window)) {
    qt::BringToFront(*w);
    return true;
  }
  auto it = qt::RemoteWindows().find(window);
  if (it == qt::RemoteWindows().end()) return false;
  const int fd = qt::ConnectTo(it->second);
  if (fd < 0) return false;
  // A few bytes on a local socket: the write completes at once or not at all. Only the answer
  // tells that the copy runs: the system takes the request for one that is stopped as well.
  const bool answered = send(fd, qt::kRaiseRequest, sizeof qt::kRaiseRequest - 1, MSG_NOSIGNAL) ==
                            static_cast<ssize_t>(sizeof qt::kRaiseRequest - 1) &&
                        qt::AwaitAnswer(fd);
  ::close(fd);
  return answered;
}

std::string ForeignInstanceLock() {
  return qt::ForeignHolder().toStdString();
}

}  // namespace plat
