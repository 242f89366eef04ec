// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The desktop window that shows the emulated screen below the title strip: the main window's
// client area and the menu bar, scaled to the largest size that fits (any factor, in steps of one
// device pixel) and centred in the widget.
#include <QWidget>

#include "platform/platform.h"

namespace plat::qt {

// Where the emulated screen lies in a widget of a given size in device pixels.
struct ScreenFit {
  double scale = 1;  // device pixels per emulated screen pixel
  QPoint offset;     // device position of screen point (0, kTitleStripHeight)
};

class DeviceWidget : public QWidget {
 public:
  explicit DeviceWidget(Handle window);

  // Widget pixels per emulated screen pixel, for the child widgets laid out over the picture.
  double Zoom() const;
  Handle WindowHandle() const { return window_; }
  // Widget position of an emulated screen point.
  QPoint ScreenToDevice(int screenX, int screenY) const;
  // Widget rectangle of an emulated screen rectangle.
  QRect ScreenToDevice(const Rect& r) const;
  QRect ClientDeviceRect() const;
  // Widget rectangle covering device pixels of the window's picture.
  QRect FrameToWidget(const QRect& frameRect) const;
  // The stylus goes down at a widget position: mapped to the client area and sent as 513.
  void PressAt(QPointF widgetPos);
  // The widget position of a device pixel of the window's picture.
  QPointF FrameToWidget(QPoint framePixel) const;
  // The stylus goes down at a client point, unless a dialog is open over the window.
  void TapClient(int x, int y);
  // The widget's size in device pixels.
  QSize DeviceSize() const;
  // The largest picture that fits a widget of this many device pixels, centred.
  static ScreenFit Fit(QSize deviceSize);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Device position of screen point (0, kTitleStripHeight) at the window's current scale.
  QPoint Origin() const;
  // Device position of an emulated screen point.
  QPoint ScreenToPixels(int screenX, int screenY) const;
  // Widget position of a device position.
  QPoint ToWidget(QPoint devicePos) const;
  Handle window_;
};

}  // namespace plat::qt
