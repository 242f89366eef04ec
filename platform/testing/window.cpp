// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Test access to the main window: stylus and keys through the real widget, zoom, pixels.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>

#include "platform/qt/device_widget.h"
#include "platform/qt/state.h"
#include "platform/testing.h"

namespace plat::testing {
namespace {

// A press and release of the left button at a widget position.
void Click(QWidget* widget, QPointF at) {
  // Worked out before the press is sent, since its handler may move or destroy the widget.
  const QPointF global = widget->mapToGlobal(at);
  QPointer<QWidget> alive = widget;
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  // The press handler runs inside sendEvent and may delete the widget; the QPointer is then null
  // and the release is dropped.
  if (!alive) return;
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

}  // namespace

// Takes client coordinates and turns them into frame pixels; StylusDownAtPixel then turns those
// into a widget position for the click.
void StylusDown(Handle window, int x, int y) {
  qt::Window* w = qt::FindWindowRecord(window);
  // The device pixel at the centre of the client pixel's block.
  if (w) StylusDownAtPixel(window, w->frame.CentreOf(x), w->frame.CentreOf(y));
}

void StylusDownAtPixel(Handle window, int x, int y) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (w && w->widget) Click(w->widget, w->widget->FrameToWidget(QPoint(x, y)));
}

// The key code ignores case while the text keeps it: 'a' and 'A' both send Qt::Key_A, with text
// "a" or "A", and no Shift modifier is set. Other characters serve as their own key code, which
// Qt's codes for printable ASCII match, so '5' is Qt::Key_5.
void KeyPress(Handle window, char key, bool ctrl) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->widget) return;
  const char upper = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
  const int qtKey = upper >= 'A' && upper <= 'Z' ? Qt::Key_A + (upper - 'A') : upper;
  const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
  // Ctrl with a letter carries the control character as text, as a keyboard would: for 'c' it is
  // 'C' - 'A' + 1 = 3.
  const QString text =
      ctrl && upper >= 'A' && upper <= 'Z' ? QString(QChar(upper - 'A' + 1)) : QString(QChar(key));
  QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
  QCoreApplication::sendEvent(w->widget, &press);
  // The press may have closed the window, so the widget is checked again before the release goes
  // out.
  if (!w->widget) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
  QCoreApplication::sendEvent(w->widget, &release);
}

// Takes the platform's key codes, not characters, and sends events without text, unlike KeyPress.
// Letters are recognised only as 'A' to 'Z'.
void PressKey(Handle window, uint32_t key, uint32_t modifiers) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->widget) return;
  int qtKey = 0;
  Qt::KeyboardModifiers mods;
  if (key >= '0' && key <= '9') {
    qtKey = Qt::Key_0 + static_cast<int>(key - '0');
  } else if (key >= kKeyNumpad0 && key <= kKeyNumpad0 + 9) {
    // Numpad digits share the key codes of the top row and differ only by the keypad modifier:
    // kKeyNumpad0 + 7 becomes Qt::Key_7 with KeypadModifier.
    qtKey = Qt::Key_0 + static_cast<int>(key - kKeyNumpad0);
    mods |= Qt::KeypadModifier;
  } else if (key >= 'A' && key <= 'Z') {
    qtKey = Qt::Key_A + static_cast<int>(key - 'A');
  } else {
    const std::pair<uint32_t, int> named[] = {
        {kKeyBack, Qt::Key_Backspace}, {kKeyDelete, Qt::Key_Delete}, {kKeyLeft, Qt::Key_Left},
        {kKeyUp, Qt::Key_Up},          {kKeyRight, Qt::Key_Right},   {kKeyDown, Qt::Key_Down},
        {kKeyTab, Qt::Key_Tab},        {kKeyEscape, Qt::Key_Escape}, {kKeyF10, Qt::Key_F10},
        {kKeyF11, Qt::Key_F11}};
    // A code found in no branch leaves qtKey at 0, and the events are still sent with it.
    for (const auto& [code, qt] : named)
      if (code == key) qtKey = qt;
  }
  // Must come after the lookup, which yields plain Tab; the Shift modifier is still added below.
  if (qtKey == Qt::Key_Tab && (modifiers & kModShift)) qtKey = Qt::Key_Backtab;  // as Qt sends it
  if (modifiers & kModCtrl) mods |= Qt::ControlModifier;
  if (modifiers & kModShift) mods |= Qt::ShiftModifier;
  if (modifiers & kModAlt) mods |= Qt::AltModifier;
  QKeyEvent press(QEvent::KeyPress, qtKey, mods);
  QCoreApplication::sendEvent(w->widget, &press);
  if (!w->widget) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
  QCoreApplication::sendEvent(w->widget, &release);
}

// A zoom of 3 asks for three times the screen's width and shown height in widget units; values
// below 1 are ignored.
void SetZoom(Handle window, int zoom) {
  if (zoom >= 1) ResizeWindow(window, {kScreenWidth * zoom, qt::kShownHeight * zoom});
}

void ResizeWindow(Handle window, Size size) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->widget) return;
  w->widget->resize(size.width, size.height);
  qt::FitWindow(*w);  // a hidden widget hears of its new size only when shown
}

// An unknown window gives 0.
double Scale(Handle window) {
  const qt::Window* w = qt::FindWindowRecord(window);
  return w ? w->frame.Scale() : 0;
}

// Needs no window: the size is turned into device pixels and put through the widget's own fitting.
// Halves round away from zero, so a width of 333 at ratio 1.5 is 499.5 and becomes 500.
ScreenFit FitFor(Size window, double ratio) {
  const QSize device(static_cast<int>(std::lround(window.width * ratio)),
                     static_cast<int>(std::lround(window.height * ratio)));
  const qt::ScreenFit fit = qt::DeviceWidget::Fit(device);
  return {fit.scale, fit.offset.x(), fit.offset.y()};
}

// The scale is chosen in device pixels, but the result is a widget size, which is why the ratio is
// used a second time.
Size StartSizeFor(Size available, double ratio) {
  const QSize device(static_cast<int>(std::lround(available.width * ratio)),
                     static_cast<int>(std::lround(available.height * ratio)));
  const QSize size = qt::StartWidgetSize(qt::StartScale(device), ratio);
  return {size.width(), size.height()};
}

// The size of the whole frame image, not the client size that ClientPixel checks against; an
// unknown window gives an empty Size.
Size FrameSize(Handle window) {
  const qt::Window* w = qt::FindWindowRecord(window);
  return w ? Size{w->frame.image.width(), w->frame.image.height()} : Size{};
}

// Coordinates are pixels of the frame image. An unknown window or a point outside gives 0, which
// can't be told from black.
Color FramePixel(Handle window, int x, int y) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->frame.image.rect().contains(x, y)) return 0;
  // Finishes drawing still held back by the surface, so the image read next is up to date.
  w->frame.Flush();
  return w->frame.image.pixel(x, y) & 0xFFFFFF;
}

// Checks against the client size, then reads the centre of the client pixel's block, the same spot
// StylusDown aims at.
Color ClientPixel(Handle window, int x, int y) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || x < 0 || y < 0 || x >= w->frame.Width() || y >= w->frame.Height()) return 0;
  w->frame.Flush();
  return w->frame.image.pixel(w->frame.CentreOf(x), w->frame.CentreOf(y)) & 0xFFFFFF;
}

}  // namespace plat::testing
