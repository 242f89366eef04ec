// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "platform/qt/menu_bar.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdlib>

#include "platform/qt/accessible.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/state.h"

namespace plat {
namespace qt {
namespace {

// Draws a strip of text and arrow buttons along the bottom of the emulated screen, turns a left
// click into a command message to the owner window, and shows the buttons to assistive technology.
// Button positions are kept in client pixels without zoom: painting scales them up, and hit
// testing divides the mouse position back down. Mouse and accessible presses both end in Press,
// which checks the button and the window again before it sends. The functions at the end find the
// bar through the window handle, change its data and then announce the change.
constexpr int kTextPadding = 8;        // client pixels either side of a label
constexpr int kImageButtonWidth = 28;  // a 16 x 16 image with room around it
constexpr int kFontSize = 12;
const QColor kBarColor(0xDE, 0xE3, 0xEE);
const QColor kEdgeColor(0x6B, 0x79, 0x94);
const QColor kTextColor(0x00, 0x00, 0x00);
const QColor kDisabledColor(0x9C, 0xA3, 0xAD);
const QColor kPressedColor(0x31, 0x59, 0x9C);

MenuBarWidget* BarOf(Handle window) {
  Window* w = FindWindowRecord(window);
  return w ? w->menuBar.data() : nullptr;
}

// One button of the bar, found by its place each time it is asked, so it never outlives its data.
class ButtonItem : public PressableLeaf {
 public:
  ButtonItem(MenuBarWidget* bar, int index) : bar_(bar), index_(index) {}

  const MenuBarWidget::Button* Data() const {
    if (!bar_ || index_ >= static_cast<int>(bar_->Buttons().size())) return nullptr;
    return &bar_->Buttons()[index_];
  }

  bool isValid() const override { return Data() != nullptr; }
  // The buttons are plain structs with no QObject behind them, so an item is reached through
  // BarItem::child and its registered id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return bar_ ? QAccessible::queryAccessibleInterface(bar_.data()) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    const MenuBarWidget::Button* b = Data();
    if (!b || t != QAccessible::Name) return {};
    // The name wins over the drawn text, so an image button, whose text is empty, can still be
    // spoken.
    return QString::fromStdString(b->def.name.empty() ? b->def.text : b->def.name);
  }
  QRect rect() const override {
    const MenuBarWidget::Button* b = Data();
    if (!b) return {};
    const QRect face = bar_->Face(*b);
    return QRect(bar_->mapToGlobal(face.topLeft()), face.size());
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State s;
    const MenuBarWidget::Button* b = Data();
    s.invalid = !b;
    s.disabled = b && !b->enabled;
    return s;
  }

  // The press runs from the event loop: the caller is answered before a menu it opens.
  void doAction(const QString& name) override {
    const MenuBarWidget::Button* b = Data();
    if (name != pressAction() || !b) return;
    // Copied because this item may be gone when the call runs; the bar pointer turns null if the
    // bar is deleted first.
    QPointer<MenuBarWidget> bar = bar_;
    const int command = b->def.command;
    PostCall([bar, command] {
      if (bar) bar->Press(command);
    });
  }

 private:
  QPointer<MenuBarWidget> bar_;
  int index_;
};

class BarItem : public QAccessibleWidget {
 public:
  explicit BarItem(MenuBarWidget* bar) : QAccessibleWidget(bar, QAccessible::ToolBar) {}
  // Deletes the items that child() registered; an id of 0 marks a place nobody asked for.
  ~BarItem() override {
    for (QAccessible::Id id : ids_)
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }
  MenuBarWidget* Bar() const { return static_cast<MenuBarWidget*>(widget()); }

  int childCount() const override { return static_cast<int>(Bar()->Buttons().size()); }
  QAccessibleInterface* child(int i) const override {
    if (i < 0 || i >= childCount()) return nullptr;
    // Items are made on demand and then reused: asking for child 2 first grows the list to three
    // zeros and fills only the last.
    if (ids_.size() <= static_cast<size_t>(i)) ids_.resize(i + 1, 0);
    if (ids_[i] == 0) ids_[i] = QAccessible::registerAccessibleInterface(new ButtonItem(Bar(), i));
    return QAccessible::accessibleInterface(ids_[i]);
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    return IndexAmongChildren(*this, c);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return ChildContaining(*this, x, y);
  }

 private:
  mutable std::vector<QAccessible::Id> ids_;
};

// Tells assistive technology that a button's name or state changed.
void TellButtonChanged(MenuBarWidget* bar, int command, bool nameChanged) {
  if (!AccessibilityListening()) return;
  auto* item = dynamic_cast<BarItem*>(QAccessible::queryAccessibleInterface(bar));
  if (!item) return;
  for (int i = 0; i < item->childCount(); ++i) {
    if (bar->Buttons()[i].def.command != command) continue;
    if (nameChanged) {
      RaiseAccessibleEvent(item->child(i), QAccessible::NameChanged);
    } else {
      // The event says which flags changed, not their new values, so disabled is set here for
      // enabling as well; the reader gets the value from state().
      QAccessible::State changed;
      changed.disabled = true;
      RaiseAccessibleStateChange(item->child(i), changed);
    }
  }
}

}  // namespace

QAccessibleInterface* NewMenuBarInterface(MenuBarWidget* bar) {
  return new BarItem(bar);
}

MenuBarWidget::MenuBarWidget(Handle owner, const std::vector<MenuBarButton>& buttons,
                             QWidget* parent)
    : QWidget(parent), owner_(owner) {
  for (const MenuBarButton& b : buttons) buttons_.push_back(Button{b});
  // Qt no longer clears the background with this attribute, so paintEvent has to fill the whole
  // widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Relayout();
}

double MenuBarWidget::Zoom() const {
  return WidgetZoom(FindWindowRecord(owner_));
}

// The result points into buttons_, which is filled only in the constructor, so it stays good as
// long as the bar does. The first button with the command wins.
MenuBarWidget::Button* MenuBarWidget::Find(int command) {
  for (Button& b : buttons_)
    if (b.def.command == command) return &b;
  return nullptr;
}

int MenuBarWidget::TextButtonFrom(int screenX, int step) const {
  std::vector<const Button*> texts;
  for (const Button& b : buttons_)
    if (!b.def.text.empty()) texts.push_back(&b);
  if (texts.empty()) return 0;
  const int x = screenX - GetMenuBarRect(owner_).left;
  size_t nearest = 0;
  // The strict comparison keeps the button further left when two are equally near.
  for (size_t i = 1; i < texts.size(); ++i)
    if (std::abs(texts[i]->left - x) < std::abs(texts[nearest]->left - x)) nearest = i;
  const int n = static_cast<int>(texts.size());
  // The remainder of a negative number is negative in C++, hence the second step: from button 0 of
  // 3 with step -1, -1 % 3 is -1, plus 3 is 2, the last button.
  return texts[((static_cast<int>(nearest) + step) % n + n) % n]->def.command;
}

void MenuBarWidget::Relayout() {
  const double z = Zoom();
  const QFontMetricsF metrics(UiFont(Scaled(kFontSize, z)));
  int x = 0;
  for (Button& b : buttons_) {
    b.left = x;
    if (b.def.text.empty()) {
      b.width = kImageButtonWidth;
    } else {
      // Measured in the zoomed font, then brought back to client pixels and rounded up so the text
      // is not cut: 61 device pixels at zoom 2 give 30.5, so 31, and with the padding a width of
      // 47.
      const double textWidth = metrics.horizontalAdvance(QString::fromStdString(b.def.text)) / z;
      b.width = static_cast<int>(std::ceil(textWidth)) + 2 * kTextPadding;
    }
    x += b.width;
  }
  update();
}

// Doubles the left edge and halves last, so an odd width keeps its half pixel until the zoom is
// applied: left 28 and width 47 give 51 at zoom 1 and 103 at zoom 2.
QPoint MenuBarWidget::Centre(const Button& b) const {
  const double z = Zoom();
  return QPoint(static_cast<int>((b.left * 2 + b.width) * z / 2),
                static_cast<int>(kMenuBarHeight * z / 2));
}

// Scales both edges rather than the width, so a button ends just where its neighbour's scaled left
// edge begins, with no gap from rounding. The -1 is there because a QRect built from two corners
// includes the second one.
QRect MenuBarWidget::Face(const Button& b) const {
  const double z = Zoom();
  return QRect(QPoint(Scaled(b.left, z), EdgeHeight()),
               QPoint(Scaled(b.left + b.width, z) - 1, Scaled(kMenuBarHeight, z) - 1));
}

// The zoom is cut down to a whole number: 2.75 gives 2, and a zoom below 1 still gives 1.
int MenuBarWidget::EdgeHeight() const {
  // Whole device pixels, as thick as a one-pixel line of the picture above.
  return std::max(1, static_cast<int>(Zoom()));
}

// Each range leaves out its right end, so a shared edge belongs to the button on the right.
// Returns null past the last button.
MenuBarWidget::Button* MenuBarWidget::At(QPoint devicePos) {
  const int x = static_cast<int>(devicePos.x() / Zoom());
  for (Button& b : buttons_)
    if (x >= b.left && x < b.left + b.width) return &b;
  return nullptr;
}

void MenuBarWidget::DrawArrow(QPainter& p, const Button& b) const {
  // A hooked arrow in a 16 x 16 box, pointing left for undo; redo is its mirror image.
  const double z = Zoom();
  // Saved and restored so that the scaling and smoothing do not reach the buttons painted after
  // this one.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // Centres the box, leaving (28 - 16) / 2 = 6 client pixels either side; after the scaling below,
  // the path is written in client pixels.
  p.translate((b.left + (b.width - 16) / 2.0) * z, (kMenuBarHeight - 16) / 2.0 * z);
  p.scale(z, z);
  if (b.def.image == kImageRedo) {
    // Together these map x to 16 - x, so the arrow's tip moves from 1.5 to 14.5.
    p.translate(16, 0);
    p.scale(-1, 1);
  }
  const QColor color = b.enabled ? QColor(0x10, 0x30, 0x80) : kDisabledColor;
  QPainterPath shaft;
  shaft.moveTo(13, 14);
  shaft.cubicTo(13, 7, 10, 5, 6, 5);
  p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(shaft);
  QPainterPath head;
  head.moveTo(1.5, 5);
  head.lineTo(7, 0.5);
  head.lineTo(7, 9.5);
  head.closeSubpath();
  p.fillPath(head, color);
  p.restore();
}

void MenuBarWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kBarColor);
  p.fillRect(QRect(0, 0, width(), EdgeHeight()), kEdgeColor);
  p.setFont(UiFont(Scaled(kFontSize, Zoom())));
  for (const Button& b : buttons_) {
    const QRect box = Face(b);
    const bool down = pressed_ == b.def.command;
    if (down) p.fillRect(box, kPressedColor);
    if (b.def.text.empty()) {
      DrawArrow(p, b);
    } else {
      p.setPen(down ? Qt::white : b.enabled ? kTextColor : kDisabledColor);
      p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(b.def.text));
    }
  }
}

void MenuBarWidget::mousePressEvent(QMouseEvent* event) {
  const Window* w = FindWindowRecord(owner_);
  Button* b = At(event->position().toPoint());
  // A refused press does not set pressed_, so the release that follows sends nothing for it.
  if (event->button() != Qt::LeftButton || !b || !b->enabled || !w || w->modalDepth > 0) return;
  pressed_ = b->def.command;
  update();
}

void MenuBarWidget::mouseReleaseEvent(QMouseEvent* event) {
  const int command = pressed_;
  if (!command) return;
  // Cleared before Press, which runs the window procedure directly and may not return until a menu
  // opened there has closed.
  pressed_ = 0;
  update();
  Button* b = At(event->position().toPoint());
  // Released over the button it went down on, and that button still accepts taps.
  if (b && b->def.command == command) Press(command);
}

// Checks everything again because posted calls arrive without the mouse checks, and the button or
// window may have changed since they were posted. The high word is 0 here, where an accelerator
// sends 1.
void MenuBarWidget::Press(int command) {
  const Window* w = FindWindowRecord(owner_);
  const Button* b = Find(command);
  if (b && b->enabled && w && w->modalDepth == 0)
    SendMessage(owner_, kMsgCommand, MakeLong(static_cast<uint32_t>(command), 0), 0);
}

void PlaceMenuBar(Window& w) {
  if (!w.menuBar || !w.widget) return;
  const Rect bar = GetMenuBarRect(w.handle);
  w.menuBar->setGeometry(w.widget->ScreenToDevice(bar));
  // The text has to be measured again, since its width in client pixels depends on the zoomed
  // font.
  w.menuBar->Relayout();
}

}  // namespace qt

// Checks every button before making the widget, so a refusal leaves the window as it was. A button
// without text must be undo or redo, the two images DrawArrow can draw.
bool CreateMenuBar(Handle window, const std::vector<MenuBarButton>& buttons) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->widget || w->menuBar) return false;
  for (const MenuBarButton& b : buttons)
    if (b.text.empty() && b.image != kImageUndo && b.image != kImageRedo) return false;
  w->menuBar = new qt::MenuBarWidget(window, buttons, w->widget);
  // Needs menuBar to be set already, because GetMenuBarRect gives an empty result for a window
  // without a bar.
  qt::PlaceMenuBar(*w);
  w->menuBar->show();
  return true;
}

Rect GetMenuBarRect(Handle window) {
  if (!qt::BarOf(window)) return {};
  return {0, kScreenHeight - kMenuBarHeight, kScreenWidth, kScreenHeight};
}

void DestroyMenuBar(Handle window) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->menuBar) return;
  w->menuBar->hide();
  // Deletion waits for the event loop, as this may be called from a window procedure that the
  // bar's own mouse handler is still running. Clearing the pointer takes the bar out of every
  // lookup at once.
  w->menuBar->deleteLater();
  w->menuBar = nullptr;
}

void EnableMenuBarButton(Handle window, int command, bool enabled) {
  qt::MenuBarWidget* bar = qt::BarOf(window);
  auto* b = bar ? bar->Find(command) : nullptr;
  // Setting the same state again neither repaints nor announces anything.
  if (!b || b->enabled == enabled) return;
  b->enabled = enabled;
  bar->update();
  qt::TellButtonChanged(bar, command, false);
}

void SetMenuBarButtonText(Handle window, int command, const std::string& text) {
  qt::MenuBarWidget* bar = qt::BarOf(window);
  if (auto* b = bar ? bar->Find(command) : nullptr) {
    b->def.text = text;
    // A new text width moves all the buttons to its right, so the whole bar is laid out again.
    bar->Relayout();
    qt::TellButtonChanged(bar, command, true);
  }
}

// The name is never drawn, so no layout or repaint is needed.
void SetMenuBarButtonName(Handle window, int command, const std::string& name) {
  qt::MenuBarWidget* bar = qt::BarOf(window);
  if (auto* b = bar ? bar->Find(command) : nullptr; b && b->def.name != name) {
    b->def.name = name;
    qt::TellButtonChanged(bar, command, true);
  }
}

// Also false when the window has no bar or the bar has no such command.
bool IsMenuBarButtonEnabled(Handle window, int command) {
  qt::MenuBarWidget* bar = qt::BarOf(window);
  auto* b = bar ? bar->Find(command) : nullptr;
  return b && b->enabled;
}

}  // namespace plat
