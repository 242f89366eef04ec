// One copy per user and desktop session: the main window listens on a local socket named after
// its class and title; a second start finds it there and asks it to come to the front.
#include "platform/qt/single_instance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/state.h"

namespace plat {
namespace qt {
namespace {

constexpr char kRaiseRequest[] = "raise\n";

// Windows found in another copy, by the handle handed out for them: their socket files.
std::map<Handle, QString>& RemoteWindows() {
  static std::map<Handle, QString> remotes;
  return remotes;
}

// The session a copy belongs to: the display it shows on. Headless processes share no display,
// so each is a session of its own and parallel test runs never see each other.
QString Session() {
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal")
    return "p" + QString::number(QCoreApplication::applicationPid());
  QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (platform == "xcb" || display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
  return display;
}

QString SocketPath(const std::string& className, const std::string& title) {
  QString name =
      QString("kw-%1-%2-%3-%4")
          .arg(getuid())
          .arg(Session(), QString::fromStdString(className), QString::fromStdString(title));
  name.replace(QRegularExpression("[^A-Za-z0-9_.-]"), "_");
  return QDir::tempPath() + "/" + name;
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

// A connected socket to the path, or -1; refused tells a socket file nobody listens on.
int ConnectTo(const QString& path, bool* refused = nullptr) {
  const std::optional<sockaddr_un> address = AddressOf(path);
  if (!address) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    if (refused) *refused = errno == ECONNREFUSED;
    ::close(fd);
    return -1;
  }
  return fd;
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
      if (line == kRaiseRequest)
        if (Window* w = FindWindowRecord(h)) BringToFront(*w);
    }
  });
}

std::vector<QPointer<InstanceServer>>& Servers() {
  static std::vector<QPointer<InstanceServer>> servers;
  return servers;
}

}  // namespace

void InstanceServer::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  unlink(QFile::encodeName(path_).constData());
}

void StartInstanceServer(Window& w) {
  const QString path = SocketPath(w.className, w.title);
  int fd = Listen(path);
  if (fd < 0) {
    // Nobody answered FindWindow, so the socket file is left over from a copy that crashed.
    unlink(QFile::encodeName(path).constData());
    fd = Listen(path);
    if (fd < 0) return;
  }
  auto* server = new InstanceServer(fd, path);
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, server);
  const Handle h = w.handle;
  QObject::connect(notifier, &QSocketNotifier::activated, server, [server, fd, h] {
    for (int client; (client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;)
      Serve(server, client, h);
  });
  w.server = server;
  // A program that ends with its window still open takes its socket file along.
  if (Servers().empty())
    std::atexit([] {
      for (const QPointer<InstanceServer>& open : Servers())
        if (open) open->close();
    });
  Servers().emplace_back(server);
}

}  // namespace qt

Handle FindWindow(const std::string& className, const std::string& title) {
  if (!QCoreApplication::instance()) return kNone;
  const QString path = qt::SocketPath(className, title);
  bool refused = false;
  const int fd = qt::ConnectTo(path, &refused);
  if (fd < 0) {
    if (refused) unlink(QFile::encodeName(path).constData());
    return kNone;
  }
  ::close(fd);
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
  const int fd = qt::ConnectTo(it->second);
  if (fd < 0) return;
  // A few bytes on a local socket: the write completes at once or not at all.
  const ssize_t written = write(fd, qt::kRaiseRequest, sizeof qt::kRaiseRequest - 1);
  (void)written;
  ::close(fd);
}

}  // namespace plat
