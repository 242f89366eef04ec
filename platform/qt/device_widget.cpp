// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "platform/qt/device_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/qt/accessible.h"
#include "platform/qt/first_frame.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/state.h"

namespace plat::qt {

namespace {

// Centres a picture of the emulated screen at the scale in a widget of deviceSize.
QPoint CentredOffset(QSize deviceSize, double scale) {
  const int width = static_cast<int>(std::lround(kScreenWidth * scale));
  const int height = static_cast<int>(std::lround(kShownHeight * scale));
  return QPoint(std::max(0, (deviceSize.width() - width) / 2),
                std::max(0, (deviceSize.height() - height) / 2));
}

double FrameScale(Handle window) {
  const Window* w = FindWindowRecord(window);
  return w ? w->frame.Scale() : 1;
}

}  // namespace

DeviceWidget::DeviceWidget(Handle window) : window_(window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Never smaller than the emulated screen at one device pixel per pixel.
  const double ratio = devicePixelRatioF();
  setMinimumSize(static_cast<int>(std::ceil(kScreenWidth / ratio)),
                 static_cast<int>(std::ceil(kShownHeight / ratio)));
}

double DeviceWidget::Zoom() const {
  return FrameScale(window_) / devicePixelRatioF();
}

double WidgetZoom(const Window* w) {
  return w && w->widget ? w->widget->Zoom() : kDefaultZoom;
}

QSize DeviceWidget::DeviceSize() const {
  const double ratio = devicePixelRatioF();
  return QSize(static_cast<int>(std::lround(width() * ratio)),
               static_cast<int>(std::lround(height() * ratio)));
}

ScreenFit DeviceWidget::Fit(QSize deviceSize) {
  const double byWidth = static_cast<double>(deviceSize.width()) / kScreenWidth;
  const double byHeight = static_cast<double>(deviceSize.height()) / kShownHeight;
  const double scale = std::max(1.0, std::min(byWidth, byHeight));
  return {scale, CentredOffset(deviceSize, scale)};
}

QPoint DeviceWidget::Origin() const {
  return CentredOffset(DeviceSize(), FrameScale(window_));
}

QPoint DeviceWidget::ScreenToPixels(int screenX, int screenY) const {
  const double s = FrameScale(window_);
  return Origin() + QPoint(static_cast<int>(std::lround(screenX * s)),
                           static_cast<int>(std::lround((screenY - kTitleStripHeight) * s)));
}

QPoint DeviceWidget::ToWidget(QPoint devicePos) const {
  const double ratio = devicePixelRatioF();
  return QPoint(static_cast<int>(std::lround(devicePos.x() / ratio)),
                static_cast<int>(std::lround(devicePos.y() / ratio)));
}

QPoint DeviceWidget::ScreenToDevice(int screenX, int screenY) const {
  return ToWidget(ScreenToPixels(screenX, screenY));
}

QRect DeviceWidget::ScreenToDevice(const Rect& r) const {
  return QRect(ScreenToDevice(r.left, r.top), ScreenToDevice(r.right, r.bottom) - QPoint(1, 1));
}

QRect DeviceWidget::ClientDeviceRect() const {
  const Window* w = FindWindowRecord(window_);
  return w ? ScreenToDevice(w->rect) : QRect();
}

QRect DeviceWidget::FrameToWidget(const QRect& frameRect) const {
  const Window* w = FindWindowRecord(window_);
  if (!w) return {};
  const QRect device = frameRect.translated(ScreenToPixels(w->rect.left, w->rect.top));
  const double ratio = devicePixelRatioF();
  return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                device.height() / ratio)
      .toAlignedRect();
}

QPointF DeviceWidget::FrameToWidget(QPoint framePixel) const {
  const Window* w = FindWindowRecord(window_);
  if (!w) return {};
  return QPointF(framePixel + ScreenToPixels(w->rect.left, w->rect.top)) / devicePixelRatioF();
}

void DeviceWidget::PressAt(QPointF widgetPos) {
  Window* w = FindWindowRecord(window_);
  if (!w) return;
  // The device pixel under the stylus, and the client pixel drawn there.
  const double ratio = devicePixelRatioF();
  const QPoint frame = ScreenToPixels(w->rect.left, w->rect.top);
  const int dx = static_cast<int>(std::lround(widgetPos.x() * ratio)) - frame.x();
  const int dy = static_cast<int>(std::lround(widgetPos.y() * ratio)) - frame.y();
  if (dx < 0 || dy < 0) return;
  const int x = w->frame.FromDevice(dx), y = w->frame.FromDevice(dy);
  if (x < w->frame.Width() && y < w->frame.Height()) TapClient(x, y);
}

void DeviceWidget::TapClient(int x, int y) {
  Window* w = FindWindowRecord(window_);
  if (!w || w->modalDepth > 0) return;
  constexpr uint32_t kLeftButton = 1;
  SendMessage(window_, kMsgStylusDown, kLeftButton, MakeLong(x, y));
}

void DeviceWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // In device pixels, so the picture is copied pixel for pixel whatever the desktop's scale.
  const double ratio = devicePixelRatioF();
  p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  const QColor filler(0x40, 0x40, 0x40);
  const QRect all(QPoint(0, 0), DeviceSize() + QSize(1, 1));
  Window* w = FindWindowRecord(window_);
  if (!w) {
    p.fillRect(all, filler);
    return;
  }
  w->frame.Flush();
  const QRect picture(ScreenToPixels(w->rect.left, w->rect.top), w->frame.image.size());
  for (const QRect& r : QRegion(all).subtracted(picture)) p.fillRect(r, filler);
  p.drawImage(picture.topLeft(), w->frame.image);
  if (Fit(DeviceSize()).scale != w->frame.Scale()) {  // moved to a screen of another scale
    const Handle h = window_;
    PostCall([h] {
      if (Window* moved = FindWindowRecord(h)) FitWindow(*moved);
    });
  }
  NoteFramePainted(*window());
}

void DeviceWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressAt(event->position());
}

namespace {

// The key-down code of a key, 0 for keys the message does not carry.
uint32_t KeyCodeOf(const QKeyEvent& e) {
  const int k = e.key();
  const bool keypad = e.modifiers() & Qt::KeypadModifier;
  if (k >= Qt::Key_0 && k <= Qt::Key_9)
    return (keypad ? kKeyNumpad0 : uint32_t{'0'}) + static_cast<uint32_t>(k - Qt::Key_0);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + static_cast<uint32_t>(k - Qt::Key_A);
  switch (k) {
    case Qt::Key_Backspace:
      return kKeyBack;
    case Qt::Key_Delete:
      return kKeyDelete;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return kKeyDown;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:  // Shift+Tab, the Shift still among the modifiers
      return kKeyTab;
    case Qt::Key_Escape:
      return kKeyEscape;
    case Qt::Key_F10:
      return kKeyF10;
    case Qt::Key_F11:
      return kKeyF11;
    default:
      return 0;
  }
}

}  // namespace

void DeviceWidget::keyPressEvent(QKeyEvent* event) {
  Window* w = FindWindowRecord(window_);
  const uint32_t key = KeyCodeOf(*event);
  // A dialog drawn over the window has the keys to itself: the game gets none meanwhile, except
  // the keys of the desktop window that the dialog leaves alone.
  const bool windowKey = key == kKeyF11 || key == kKeyEscape;
  if (!w || (w->modalDepth > 0 && !windowKey) || key == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  const Qt::KeyboardModifiers m = event->modifiers();
  const uint32_t mods = (m & Qt::ControlModifier ? kModCtrl : 0) |
                        (m & Qt::ShiftModifier ? kModShift : 0) |
                        (m & Qt::AltModifier ? kModAlt : 0);
  SendMessage(window_, kMsgKeyDown, key, mods);
}

// Tab is a key of the board while no dialog is over it, not a step to another widget.
bool DeviceWidget::focusNextPrevChild(bool next) {
  const Window* w = FindWindowRecord(window_);
  if (w && w->modalDepth == 0) return false;
  return QWidget::focusNextPrevChild(next);
}

void DeviceWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // After the window's own focus event, which names only the window: a screen reader then goes
  // on to where the keys act.
  const Handle h = window_;
  PostCall([h] {
    Window* w = FindWindowRecord(h);
    if (w && w->modalDepth == 0 && w->widget && w->widget->hasFocus()) TellFocusedItem(h);
  });
}

void DeviceWidget::resizeEvent(QResizeEvent*) {
  if (Window* w = FindWindowRecord(window_)) FitWindow(*w);
}

void DeviceWidget::closeEvent(QCloseEvent* event) {
  // The window decides for itself: the close message goes to its procedure, whose default
  // processing destroys the window. A window with a dialog open over it does not close.
  event->ignore();
  Window* w = FindWindowRecord(window_);
  if (w && w->modalDepth == 0) SendMessage(window_, kMsgClose, 0, 0);
  // A dialog over it takes the request as its own: it closes as its closing button does.
  if (w && w->modalDepth > 0) PressCloseButton(window_);
}

}  // namespace plat::qt
