// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The program object, window classes and the main window: creation, placement, showing, the
// paints the platform raises, zoom changes and destruction.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/program_name.h"
#include "platform/qt/accessible.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/state.h"

namespace plat {
namespace qt {
namespace {

// The program's one window class: registering another replaces it.
WindowClass& TheClass() {
  static WindowClass registered;
  return registered;
}

// The program's one main window. A destroyed one is kept until the next is made, so that a late
// call with its handle finds nothing.
std::unique_ptr<Window>& TheWindow() {
  static std::unique_ptr<Window> window;
  return window;
}

struct XDisconnect {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using XConnection = std::unique_ptr<xcb_connection_t, XDisconnect>;

// Whether a Wayland compositor answers on the socket the name gives (a bare name lives in
// XDG_RUNTIME_DIR, as the client library looks for it).
bool WaylandAnswers(const std::string& name) {
  std::string path = name;
  if (path.empty() || path[0] != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    path = std::string(runtime) + "/" + name;
  }
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

// Qt aborts when it cannot open a display; find that out first. Returns "" when the toolkit will
// find its display, else the line that says which one failed. A dead Wayland socket with a live
// X display beside it falls back to X, as the toolkit would if it did not abort first. For X the
// test is a real connection (a socket file can be stale, a server can refuse the client), kept
// open in `held` until the toolkit has its own: an X server whose last client leaves starts over,
// and a connection made in that moment fails.
std::string DisplayProblem(XConnection& held) {
  const std::string platform = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
  const std::string wayland = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
  const std::string x = qEnvironmentVariable("DISPLAY").toStdString();
  const bool asksWayland = platform.rfind("wayland", 0) == 0;
  const bool asksX = platform.rfind("xcb", 0) == 0;
  if (!platform.empty() && !asksWayland && !asksX) return "";  // offscreen and the like
  auto xAnswers = [&] {
    held.reset(xcb_connect(nullptr, nullptr));
    return xcb_connection_has_error(held.get()) == 0;
  };
  if (asksWayland || (platform.empty() && !wayland.empty())) {
    const std::string name = wayland.empty() ? "wayland-0" : wayland;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET") || WaylandAnswers(name)) return "";
    const bool xAllowed = platform.empty() || platform.find("xcb") != std::string::npos;
    if (xAllowed && !x.empty() && xAnswers()) {
      qputenv("QT_QPA_PLATFORM", "xcb");
      return "";
    }
    return "No display: cannot connect to the Wayland display '" + name + "'" +
           (xAllowed && !x.empty() ? " nor open the X display '" + x + "'." : ".");
  }
  if (x.empty()) {
    return "No display: this program needs a graphical desktop session "
           "(DISPLAY or WAYLAND_DISPLAY is unset).";
  }
  if (xAnswers()) return "";
  return "No display: cannot open the X display '" + x + "'.";
}

double InitialScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return kDefaultZoom;
  return StartScale(screen->availableGeometry().size() * screen->devicePixelRatio());
}

}  // namespace

double StartScale(QSize availableDevice) {
  // In device pixels, so a desktop scale never makes the window smaller; nine tenths of the width
  // at most leaves room for the frame on a narrow screen.
  const double byHeight = availableDevice.height() * 3 / 4 / static_cast<double>(kShownHeight);
  const double byWidth = availableDevice.width() * 9 / 10 / static_cast<double>(kScreenWidth);
  return std::max(1.0, std::min(byHeight, byWidth));
}

QSize StartWidgetSize(double scale, double ratio) {
  // Rounded up, so the widget holds at least the picture's device pixels.
  auto logical = [&](int screenPixels) {
    const long device = std::lround(screenPixels * scale);
    return static_cast<int>(std::ceil(device / ratio - 1e-9));
  };
  return QSize(logical(kScreenWidth), logical(kShownHeight));
}

Handle NewHandle() {
  static Handle next = 0;
  return ++next;
}

Window* FindWindowRecord(Handle window) {
  Window* w = AnyWindow();
  return w && w->handle == window ? w : nullptr;
}

Window* AnyWindow() {
  Window* w = TheWindow().get();
  return w && !w->destroyed ? w : nullptr;
}

void RaisePaint(Window& w) {
  w.paintPending = false;
  const Handle h = w.handle;
  const Dc dc = OpenWindowDc(h);
  SendMessage(h, kMsgEraseBackground, static_cast<uint32_t>(dc), 0);
  CloseWindowDc(dc);
  if (!FindWindowRecord(h)) return;
  SendMessage(h, kMsgPaint, 0, 0);
  if (Window* still = FindWindowRecord(h); still && still->widget) still->widget->update();
}

void PostUncoverPaint(Window& w) {
  if (w.paintPending) return;  // one repaint covers every uncovering before it
  w.paintPending = true;
  const Handle h = w.handle;
  PostCall(
      [h] {
        Window* w = FindWindowRecord(h);
        if (w && w->paintPending) RaisePaint(*w);
      },
      true);
}

void PostUncoverPaintAll() {
  if (Window* w = AnyWindow(); w && w->shown) PostUncoverPaint(*w);
}

void FitWindow(Window& w) {
  if (!w.widget) return;
  const double scale = DeviceWidget::Fit(w.widget->DeviceSize()).scale;
  const bool rescaled = scale != w.frame.Scale();
  if (rescaled) w.frame.Resize(w.rect.right - w.rect.left, w.rect.bottom - w.rect.top, scale);
  PlaceMenuBar(w);
  PlaceDialogs(w);
  w.widget->update();
  if (rescaled && w.shown) RaisePaint(w);
}

}  // namespace qt

using qt::FindWindowRecord;
using qt::Window;

bool InitPlatform(int argc, char** argv, const std::string& programName) {
  SetProgramName(programName);
  if (QCoreApplication::instance()) return true;
  qt::XConnection held;
  if (const std::string problem = qt::DisplayProblem(held); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return false;
  }
  // QApplication keeps a reference to the count: it must outlive the application.
  static int keptArgc = 0;
  keptArgc = argc;
  auto* app = new QApplication(keptArgc, argv);
  app->setQuitOnLastWindowClosed(false);  // the window's own destroy handling ends the program
  qt::InstallAccessibility();
  return true;
}

void SetDesktopFileName(const std::string& name) {
  QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}

void RegisterWindowClass(const WindowClass& wc) {
  qt::TheClass() = wc;
}

Handle CreateMainWindow(const std::string& className, const std::string& title, void* userData) {
  const WindowClass& cls = qt::TheClass();
  if (cls.name != className || !cls.proc || !QCoreApplication::instance()) return kNone;
  if (qt::AnyWindow()) return kNone;  // the program has one main window
  auto record = std::make_unique<Window>();
  Window& w = *record;
  w.handle = qt::NewHandle();
  w.className = className;
  w.title = title;
  w.proc = cls.proc;
  w.icon = cls.icon;
  w.userData = userData;
  w.rect = {0, kTitleStripHeight, kScreenWidth, kScreenHeight};
  w.widget = new qt::DeviceWidget(w.handle);
  w.frame.Resize(w.rect.right - w.rect.left, w.rect.bottom - w.rect.top, qt::InitialScale());
  w.widget->setWindowTitle(QString::fromStdString(title));
  qt::TheWindow() = std::move(record);
  qt::StartInstanceServer(w);

  const Handle h = w.handle;
  if (SendMessage(h, kMsgCreate, 0, 0) == -1) {
    DestroyWindow(h);
    return kNone;
  }
  return h;
}

void* GetWindowUserData(Handle window) {
  const Window* w = FindWindowRecord(window);
  return w ? w->userData : nullptr;
}

Rect GetWindowRect(Handle window) {
  const Window* w = FindWindowRecord(window);
  return w ? w->rect : Rect{};
}

void MoveWindow(Handle window, const Rect& r) {
  Window* w = FindWindowRecord(window);
  if (!w || r.right <= r.left || r.bottom <= r.top) return;
  w->rect = r;
  w->frame.Resize(r.right - r.left, r.bottom - r.top, w->frame.Scale());
  qt::PlaceDialogs(*w);
  if (w->widget) w->widget->update();
}

Rect GetClientRect(Handle window) {
  const Window* w = FindWindowRecord(window);
  return w ? Rect{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top} : Rect{};
}

void ShowWindow(Handle window) {
  Window* w = FindWindowRecord(window);
  if (!w || !w->widget) return;
  if (w->icon) {
    const QIcon icon = qt::RegisteredIcon(w->icon);
    if (!icon.isNull()) w->widget->setWindowIcon(icon);
  }
  if (!w->shown) {
    w->widget->resize(qt::StartWidgetSize(w->frame.Scale(), w->widget->devicePixelRatioF()));
    qt::FitWindow(*w);
    w->shown = true;
    w->widget->show();
    qt::PostUncoverPaint(*w);
  } else {
    w->widget->show();
  }
}

void UpdateWindow(Handle window) {
  Window* w = FindWindowRecord(window);
  if (w && w->paintPending) qt::RaisePaint(*w);
}

void SetFullScreen(Handle window, bool fullScreen) {
  Window* w = FindWindowRecord(window);
  if (!w || !w->widget || fullScreen == IsFullScreen(window)) return;
  w->widget->setWindowState(w->widget->windowState() ^ Qt::WindowFullScreen);
}

bool IsFullScreen(Handle window) {
  const Window* w = FindWindowRecord(window);
  return w && w->widget && (w->widget->windowState() & Qt::WindowFullScreen);
}

void DestroyWindow(Handle window) {
  Window* w = FindWindowRecord(window);
  if (!w) return;
  w->timers.clear();
  if (w->server) w->server->close();
  if (w->widget) w->widget->hide();
  SendMessage(window, kMsgDestroy, 0, 0);
  w->destroyed = true;
  qt::ForgetAccessibleItems(window);
  if (w->menuBar) w->menuBar->deleteLater();
  if (w->widget) w->widget->deleteLater();
  if (w->server) w->server->deleteLater();
  w->frame = {};
}

}  // namespace plat
