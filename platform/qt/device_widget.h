#pragma once
// The desktop window that shows the emulated screen below the title strip: the main window's
// client area and the menu bar, scaled by a whole-number zoom and centred in the widget.
#include <QWidget>

#include "platform/platform.h"

namespace plat::qt {

class DeviceWidget : public QWidget {
 public:
  explicit DeviceWidget(Handle window);

  int Zoom() const;
  Handle WindowHandle() const { return window_; }
  // Device position of an emulated screen point.
  QPoint ScreenToDevice(int screenX, int screenY) const;
  // Device rectangle of an emulated screen rectangle.
  QRect ScreenToDevice(const Rect& r) const;
  QRect ClientDeviceRect() const;
  // The stylus goes down at a device position: mapped to the client area and sent as 513.
  void PressAt(QPoint devicePos);
  // The stylus goes down at a client point, unless a dialog is open over the window.
  void TapClient(int x, int y);
  // The zoom that fits a widget of this size.
  static int FittingZoom(QSize size);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPoint Origin() const;  // device position of screen point (0, kTitleStripHeight)
  Handle window_;
};

}  // namespace plat::qt
