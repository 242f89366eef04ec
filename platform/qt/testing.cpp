// Test access to the main window: stylus and keys through the real widget, zoom, pixels.
#include "platform/testing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/qt/device_widget.h"
#include "platform/qt/state.h"

namespace plat::testing {

void StylusDown(Handle window, int x, int y) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->widget) return;
  // The centre of the zoomed client pixel, as a mouse press on the desktop widget.
  const int z = w->frame.zoom;
  const QPointF at =
      w->widget->ClientDeviceRect().topLeft() + QPointF(x * z + z / 2, y * z + z / 2);
  const QPointF global = w->widget->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(w->widget, &press);
  if (!w->widget) return;
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w->widget, &release);
}

void KeyPress(Handle window, char key, bool ctrl) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->widget) return;
  const char upper = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
  const int qtKey = upper >= 'A' && upper <= 'Z' ? Qt::Key_A + (upper - 'A') : upper;
  const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
  const QString text =
      ctrl && upper >= 'A' && upper <= 'Z' ? QString(QChar(upper - 'A' + 1)) : QString(QChar(key));
  QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
  QCoreApplication::sendEvent(w->widget, &press);
  if (!w->widget) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
  QCoreApplication::sendEvent(w->widget, &release);
}

void SetZoom(Handle window, int zoom) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || zoom < 1) return;
  if (w->widget) w->widget->resize(kScreenWidth * zoom, qt::kShownHeight * zoom);
  qt::ApplyZoom(*w, zoom);
}

int Zoom(Handle window) {
  const qt::Window* w = qt::FindWindowRecord(window);
  return w ? w->frame.zoom : 0;
}

Color ClientPixel(Handle window, int x, int y) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || x < 0 || y < 0 || x >= w->frame.Width() || y >= w->frame.Height()) return 0;
  w->frame.Flush();
  const int z = w->frame.zoom;
  return w->frame.image.pixel(x * z + z / 2, y * z + z / 2) & 0xFFFFFF;
}

}  // namespace plat::testing
