// One copy per user and desktop session. The copy that takes the lock file of its window's class
// and title in the runtime folder is the one that runs; the game asks for it before anything
// else at start-up (FindWindow), and the system lets go of it when a copy ends in any way, killed
// included, so a lock never outlives its copy. The running copy listens on a local socket beside
// the lock; a later start finds the lock taken and asks through the socket for the window to come
// to the front.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <map>

#include "platform/platform.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/state.h"
#include "platform/testing.h"

namespace plat {
namespace qt {
namespace {

constexpr int kConnectTimeoutMs = 1000;
// The running copy takes the lock first and listens once its window exists; a later start waits
// this long for it to listen, then ends all the same.
constexpr int kListenWaitMs = 3000;
const QByteArray kRaiseRequest = "raise\n";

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
  QPointer<QLocalServer> server;
};
// By socket path.
std::map<QString, Claim>& Claims() {
  static std::map<QString, Claim> claims;
  return claims;
}

int& RaiseRequests() {
  static int count = 0;
  return count;
}

QString& SharedSession() {
  static QString session;
  return session;
}

// The session a copy belongs to: the display it shows on. Headless processes share no display,
// so each is a session of its own and parallel test runs never see each other.
QString Session() {
  if (!SharedSession().isEmpty()) return SharedSession();
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal")
    return "p" + QString::number(QCoreApplication::applicationPid());
  QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (platform == "xcb" || display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
  return display;
}

// $XDG_RUNTIME_DIR: the user's own, emptied at logout. The temporary folder without one.
QString RuntimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (runtime.startsWith('/') && QFileInfo(runtime).isDir()) return runtime;
  return QDir::tempPath();
}

// The socket's path; the lock file's is the same with ".lock".
QString InstancePath(const std::string& className, const std::string& title) {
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
  return RuntimeFolder() + "/" + name;
}

QByteArray LockFile(const QString& path) {
  return QFile::encodeName(path + ".lock");
}

void ReleaseClaim(const QString& path);

// A program that ends with its window still open takes its socket and lock files along.
void ReleaseClaimsAtExit() {
  static const bool registered =
      std::atexit([] {
        while (!Claims().empty()) {
          const auto first = Claims().begin();
          if (first->second.server && first->second.server->isListening())
            QLocalServer::removeServer(first->first);
          ReleaseClaim(first->first);
        }
      }) == 0;
  (void)registered;
}

// Takes the lock without waiting; false when another copy holds it. A lock file that cannot be
// made at all holds nobody back: this copy runs, as it would where no lock can be had.
bool TakeLock(const QString& path) {
  ReleaseClaimsAtExit();
  const QByteArray file = LockFile(path);
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) break;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      close(fd);
      if (held) return false;
      break;
    }
    // The holder before may have removed the file while this copy waited on it: the lock then
    // counts only when it is on the file that bears the name now.
    struct stat locked, named;
    if (fstat(fd, &locked) == 0 && stat(file.constData(), &named) == 0 &&
        locked.st_ino == named.st_ino && locked.st_dev == named.st_dev) {
      Claims()[path].lockFd = fd;
      return true;
    }
    close(fd);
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
    close(claim->second.lockFd);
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

}  // namespace

void StartInstanceServer(Window& w) {
  const QString path = InstancePath(w.className, w.title);
  if (!Claims().count(path) && !TakeLock(path)) return;  // another copy answers for the name
  Claim& claim = Claims()[path];
  if (claim.server && claim.server->isListening()) return;  // so does a window of this copy
  auto* server = new QLocalServer;
  server->setSocketOptions(QLocalServer::UserAccessOption);
  // With the lock, no other copy listens here: a socket file is left from one that was killed.
  QLocalServer::removeServer(path);
  if (!server->listen(path)) {
    delete server;
    return;
  }
  w.server = server;
  claim.window = w.handle;
  claim.server = server;
  const Handle h = w.handle;
  QObject::connect(server, &QLocalServer::newConnection, server, [server, h] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, h] {
        while (socket->canReadLine()) {
          if (socket->readLine() != kRaiseRequest) continue;
          ++RaiseRequests();
          if (Window* w = FindWindowRecord(h)) BringToFront(*w);
        }
      });
    }
  });
  // The window is gone with its server: the name is free for the next copy.
  QObject::connect(server, &QObject::destroyed, [path, h] {
    auto claim = Claims().find(path);
    if (claim != Claims().end() && claim->second.window == h) ReleaseClaim(path);
  });
}

}  // namespace qt

Handle FindWindow(const std::string& className, const std::string& title) {
  if (!QCoreApplication::instance()) return kNone;
  const QString path = qt::InstancePath(className, title);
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
    QLocalSocket socket;
    socket.connectToServer(path);
    if (socket.waitForConnected(qt::kConnectTimeoutMs)) {
      socket.disconnectFromServer();
      break;
    }
    if (waited.elapsed() > qt::kListenWaitMs) break;
    QThread::msleep(20);
  }
  const Handle h = qt::NewHandle();
  qt::RemoteWindows()[h] = path;
  return h;
}

void SetForegroundWindow(Handle window) {
  if (qt::Window* w = qt::FindWindowRecord(window)) {
    qt::BringToFront(*w);
    return;
  }
  auto it = qt::RemoteWindows().find(window);
  if (it == qt::RemoteWindows().end()) return;
  QLocalSocket socket;
  socket.connectToServer(it->second);
  if (!socket.waitForConnected(qt::kConnectTimeoutMs)) return;
  socket.write(qt::kRaiseRequest);
  socket.waitForBytesWritten(qt::kConnectTimeoutMs);
  socket.disconnectFromServer();
}

namespace testing {

void ShareInstanceSession(const std::string& session) {
  qt::SharedSession() = QString::fromStdString(session);
}

int RaiseRequestsReceived() {
  return qt::RaiseRequests();
}

}  // namespace testing
}  // namespace plat
