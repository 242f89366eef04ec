#include "platform/qt/device_widget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/first_frame.h"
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
  Window* w = FindWindowRecord(window_);
  if (!w || w->modalDepth > 0) return;
  const QRect client = ClientDeviceRect();
  if (!client.contains(devicePos)) return;
  const int z = w->frame.zoom;
  const int x = (devicePos.x() - client.left()) / z;
  const int y = (devicePos.y() - client.top()) / z;
  constexpr uint32_t kLeftButton = 1;
  SendMessage(window_, kMsgStylusDown, kLeftButton, MakeLong(x, y));
}

void DeviceWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0x40, 0x40, 0x40));
  Window* w = FindWindowRecord(window_);
  if (!w) return;
  w->frame.Flush();
  p.drawImage(ClientDeviceRect().topLeft(), w->frame.image);
  NoteFramePainted(*window());
}

void DeviceWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressAt(event->position().toPoint());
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
}

}  // namespace plat::qt
