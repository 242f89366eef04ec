// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The shell's menu bar below the main window: text buttons sized to their text and the undo and
// redo image buttons. A tap on an enabled button sends its command to the window.
#include <QWidget>
#include <vector>

#include "platform/platform.h"

class QAccessibleInterface;

namespace plat::qt {

class MenuBarWidget : public QWidget {
 public:
  struct Button {
    MenuBarButton def;
    bool enabled = true;
    int left = 0, width = 0;  // client pixels, from the bar's left edge
  };

  MenuBarWidget(Handle owner, const std::vector<MenuBarButton>& buttons, QWidget* parent);

  Button* Find(int command);
  const std::vector<Button>& Buttons() const { return buttons_; }
  // A tap on the button: its command goes to the window when it is enabled and no dialog is open.
  void Press(int command);
  // The command of the text button `step` places on from the one whose left edge is nearest the
  // screen x, wrapping around; 0 when the bar has no text button.
  int TextButtonFrom(int screenX, int step) const;
  // Lays the buttons out again after a text or zoom change.
  void Relayout();
  // Centre of a button and its face below the bar's edge, in the widget's own device pixels.
  QPoint Centre(const Button& b) const;
  QRect Face(const Button& b) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double Zoom() const;
  int EdgeHeight() const;  // the line along the bar's top
  Button* At(QPoint devicePos);
  void DrawArrow(QPainter& p, const Button& b) const;

  Handle owner_;
  std::vector<Button> buttons_;
  int pressed_ = 0;  // command of the button held down
};

// The bar as assistive technology sees it: a tool bar of push buttons named by their texts, or
// by their names where they show an image.
QAccessibleInterface* NewMenuBarInterface(MenuBarWidget* bar);

}  // namespace plat::qt
