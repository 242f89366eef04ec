// One copy per user and desktop session: the main window listens on a local socket named after
// its class and title; a second start finds it there and asks it to come to the front.
#include <unistd.h>

#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/state.h"

namespace plat {
namespace qt {
namespace {

constexpr int kConnectTimeoutMs = 1000;
const QByteArray kRaiseRequest = "raise\n";

// Windows found in another copy, by the handle handed out for them.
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

QString ServerName(const std::string& className, const std::string& title) {
  QString name =
      QString("kw-%1-%2-%3-%4")
          .arg(getuid())
          .arg(Session(), QString::fromStdString(className), QString::fromStdString(title));
  name.replace(QRegularExpression("[^A-Za-z0-9_.-]"), "_");
  return name;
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
  const QString name = ServerName(w.className, w.title);
  auto* server = new QLocalServer;
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(name)) {
    // Nobody answered FindWindow, so the socket file is left over from a copy that crashed.
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
      delete server;
      return;
    }
  }
  const Handle h = w.handle;
  QObject::connect(server, &QLocalServer::newConnection, server, [server, h] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, h] {
        while (socket->canReadLine())
          if (socket->readLine() == kRaiseRequest)
            if (Window* w = FindWindowRecord(h)) BringToFront(*w);
      });
    }
  });
  w.server = server;
  // A program that ends with its window still open takes its socket file along.
  static std::vector<QPointer<QLocalServer>> servers;
  if (servers.empty())
    std::atexit([] {
      for (const QPointer<QLocalServer>& open : servers)
        if (open && open->isListening()) QLocalServer::removeServer(open->serverName());
    });
  servers.emplace_back(server);
}

}  // namespace qt

Handle FindWindow(const std::string& className, const std::string& title) {
  if (!QCoreApplication::instance()) return kNone;
  const QString name = qt::ServerName(className, title);
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(qt::kConnectTimeoutMs)) {
    if (socket.error() == QLocalSocket::ConnectionRefusedError) QLocalServer::removeServer(name);
    return kNone;
  }
  socket.disconnectFromServer();
  const Handle h = qt::NewHandle();
  qt::RemoteWindows()[h] = name;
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

}  // namespace plat
