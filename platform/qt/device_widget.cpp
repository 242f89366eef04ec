#include "platform/qt/device_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/accessible.h"
#include "platform/qt/first_frame.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/state.h"

namespace plat::qt {

DeviceWidget::DeviceWidget(Handle window) : window_(window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(kScreenWidth, kShownHeight);
}

int DeviceWidget::Zoom() const {
  const Window* w = FindWindowRecord(window_);
  return w ? w->frame.zoom : 1;
}

int DeviceWidget::FittingZoom(QSize size) {
  return std::max(1, std::min(size.width() / kScreenWidth, size.height() / kShownHeight));
}

QPoint DeviceWidget::Origin() const {
  const int z = Zoom();
  return QPoint(std::max(0, (width() - kScreenWidth * z) / 2),
                std::max(0, (height() - kShownHeight * z) / 2));
}

QPoint DeviceWidget::ScreenToDevice(int screenX, int screenY) const {
  const int z = Zoom();
  return Origin() + QPoint(screenX * z, (screenY - kTitleStripHeight) * z);
}

QRect DeviceWidget::ScreenToDevice(const Rect& r) const {
  const int z = Zoom();
  return QRect(ScreenToDevice(r.left, r.top),
               QSize((r.right - r.left) * z, (r.bottom - r.top) * z));
}

QRect DeviceWidget::ClientDeviceRect() const {
  const Window* w = FindWindowRecord(window_);
  return w ? ScreenToDevice(w->rect) : QRect();
}

void DeviceWidget::PressAt(QPoint devicePos) {
  const QRect client = ClientDeviceRect();
  if (!client.contains(devicePos)) return;
  const int z = Zoom();
  TapClient((devicePos.x() - client.left()) / z, (devicePos.y() - client.top()) / z);
}

void DeviceWidget::TapClient(int x, int y) {
  Window* w = FindWindowRecord(window_);
  if (!w || w->modalDepth > 0) return;
  constexpr uint32_t kLeftButton = 1;
  SendMessage(window_, kMsgStylusDown, kLeftButton, MakeLong(x, y));
}

void DeviceWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0x40, 0x40, 0x40));
  Window* w = FindWindowRecord(window_);
  if (!w) return;
  w->frame.Flush();
  // The picture holds device pixels already: drawn into the same device size, it is copied as is.
  p.drawImage(QRectF(ClientDeviceRect()), w->frame.image);
  if (devicePixelRatioF() != w->frame.ratio) {  // moved to a screen of another scale
    const Handle h = window_;
    PostCall([h] {
      if (Window* moved = FindWindowRecord(h)) ApplyZoom(*moved, moved->frame.zoom);
    });
  }
  NoteFramePainted(*window());
}

void DeviceWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressAt(event->position().toPoint());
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
    default:
      return 0;
  }
}

}  // namespace

void DeviceWidget::keyPressEvent(QKeyEvent* event) {
  Window* w = FindWindowRecord(window_);
  // F10 opens the menu bar's first pop-up, as on a desktop's menu bar.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier && w &&
      w->modalDepth == 0 && w->menuBar) {
    if (const int first = w->menuBar->TextButtonFrom(0, 0)) w->menuBar->Press(first);
    return;
  }
  const uint32_t key = KeyCodeOf(*event);
  // A dialog drawn over the window has the keys to itself: the game gets none meanwhile.
  if (!w || w->modalDepth > 0 || key == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  const Qt::KeyboardModifiers m = event->modifiers();
  const uint32_t mods = (m & Qt::ControlModifier ? kModCtrl : 0) |
                        (m & Qt::ShiftModifier ? kModShift : 0) |
                        (m & Qt::AltModifier ? kModAlt : 0);
  SendMessage(window_, kMsgKeyDown, key, mods);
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
  Window* w = FindWindowRecord(window_);
  if (!w) return;
  const int zoom = FittingZoom(size());
  if (zoom != w->frame.zoom) {
    ApplyZoom(*w, zoom);
  } else {
    PlaceMenuBar(*w);
    PlaceDialogs(*w);
  }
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
