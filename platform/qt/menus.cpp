// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Pop-up menus: opened with their bottom-left corner at an emulated screen point; the chosen
// item comes back to the owner as a posted command.
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "platform/platform.h"
#include "platform/qt/accessible.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/seams.h"
#include "platform/qt/state.h"

namespace plat {
namespace qt {
namespace {

const char* const kSpokenName = "kwSpokenName";  // an action's name for assistive technology

// An item of a pop-up as assistive technology sees it: named by its spoken name, which may differ
// from the drawn text, and pressed by triggering it.
class MenuEntry : public PressableLeaf {
 public:
  MenuEntry(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

  bool isValid() const override { return menu_ && action_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return menu_ ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (!action_) return {};
    if (t == QAccessible::Name) return action_->property(kSpokenName).toString();
    if (t == QAccessible::Accelerator)
      return action_->shortcut().toString(QKeySequence::NativeText);
    return {};
  }
  QRect rect() const override {
    if (!menu_ || !action_) return {};
    const QRect r = menu_->actionGeometry(action_);
    return QRect(menu_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!menu_ || !action_) {
      s.invalid = true;
      return s;
    }
    s.focusable = s.selectable = !action_->isSeparator();
    s.focused = s.selected = menu_->activeAction() == action_;
    s.checkable = action_->isCheckable();
    s.checked = action_->isChecked();
    s.disabled = !action_->isEnabled();
    return s;
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && action_ && action_->isEnabled()) action_->trigger();
  }

 private:
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

// The menu bar's open menu, which holds the pop-up and carries its name. A screen reader names
// the groups the focus enters, but leaves a pop-up menu's name unsaid; and a group it knows as
// selected, as the bar's chosen menu is, it names without saying what it is.
class MenuGroup : public QAccessibleInterface {
 public:
  explicit MenuGroup(QMenu* menu) : menu_(menu) {}

  bool isValid() const override { return menu_; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
  // Held by the window it opens over, which lists it among its children: the toolkit would give
  // the pop-up the application, which does not list pop-ups.
  QAccessibleInterface* parent() const override {
    QWidget* owner = menu_ ? menu_->parentWidget() : nullptr;
    return QAccessible::queryAccessibleInterface(owner ? static_cast<QObject*>(owner) : qApp);
  }
  int childCount() const override { return menu_ ? 1 : 0; }
  QAccessibleInterface* child(int i) const override {
    return menu_ && i == 0 ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    return IndexAmongChildren(*this, c);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return ChildContaining(*this, x, y);
  }
  QString text(QAccessible::Text t) const override {
    return menu_ && t == QAccessible::Name ? menu_->accessibleName() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return menu_ ? menu_->geometry() : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Grouping; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invalid = !menu_;
    s.selected = true;
    return s;
  }

 private:
  QPointer<QMenu> menu_;
};

// The pop-up itself: its items are the entries above, by the places of its actions, which is how
// the toolkit names the item it highlights.
class MenuInterface : public QAccessibleWidget {
 public:
  explicit MenuInterface(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}
  ~MenuInterface() override {
    for (QAccessible::Id id : entries_) QAccessible::deleteAccessibleInterface(id);
    if (group_ != 0) QAccessible::deleteAccessibleInterface(group_);
  }

  QAccessibleInterface* Group() const {
    if (group_ == 0) group_ = QAccessible::registerAccessibleInterface(new MenuGroup(Menu()));
    return QAccessible::accessibleInterface(group_);
  }
  QAccessibleInterface* parent() const override { return Group(); }
  // The name is the group's: a reader takes a group holding one child of its own name for mere
  // layout, and says nothing of it.
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
  }
  int childCount() const override { return static_cast<int>(Menu()->actions().size()); }
  QAccessibleInterface* child(int i) const override {
    const QList<QAction*> actions = Menu()->actions();
    if (i < 0 || i >= actions.size()) return nullptr;
    if (entries_.size() < actions.size()) entries_.resize(actions.size(), 0);
    QAccessible::Id& id = entries_[i];
    if (id == 0) id = QAccessible::registerAccessibleInterface(new MenuEntry(Menu(), actions[i]));
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    return IndexAmongChildren(*this, c);
  }
  QAccessibleInterface* focusChild() const override {
    const int i = static_cast<int>(Menu()->actions().indexOf(Menu()->activeAction()));
    return i < 0 ? nullptr : child(i);
  }

 private:
  QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
  mutable QList<QAccessible::Id> entries_;
  mutable QAccessible::Id group_ = 0;
};

// Left and Right close the pop-up and remember which way the player went on.
struct SideKeys : QObject {
  int step = 0;
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
    step = key == Qt::Key_Left ? -1 : 1;
    static_cast<QMenu*>(target)->close();
    return true;
  }
};

void HighlightFirst(QMenu& menu) {
  for (QAction* a : menu.actions())
    if (!a->isSeparator() && a->isEnabled()) {
      menu.setActiveAction(a);
      return;
    }
}

}  // namespace

QAccessibleInterface* NewMenuInterface(QMenu* menu) {
  return menu->property(kSpokenName).toBool() ? new MenuInterface(menu) : nullptr;
}

QAccessibleInterface* MenuOverWindow(QMenu* menu) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
  auto* ours = dynamic_cast<MenuInterface*>(iface);
  return ours ? ours->Group() : iface;
}

}  // namespace qt

void TrackPopupMenu(Handle owner, const std::vector<MenuItem>& items, int screenX, int screenY) {
  int chosen = 0;
  qt::Window* w = qt::FindWindowRecord(owner);
  if (const auto& hook = qt::TheSeams().popupMenu) {
    chosen = hook(items, screenX, screenY);
  } else {
    QWidget* parent = w ? w->widget.data() : nullptr;
    QMenu menu(parent);
    menu.setProperty(qt::kSpokenName, true);  // its items carry their spoken names
    // Named as the menu bar's text button it opens from.
    if (w && w->menuBar)
      if (const auto* b = w->menuBar->Find(w->menuBar->TextButtonFrom(screenX, 0)))
        menu.setAccessibleName(
            QString::fromStdString(b->def.name.empty() ? b->def.text : b->def.name));
    menu.setFont(qt::UiFont(qt::Scaled(12, w ? qt::WidgetZoom(w) : 1)));
    for (const MenuItem& item : items) {
      if (item.command == 0) {
        menu.addSeparator();
        continue;
      }
      QAction* action = menu.addAction(QString::fromStdString(item.text));
      action->setData(item.command);
      action->setProperty(qt::kSpokenName,
                          QString::fromStdString(item.name.empty() ? item.text : item.name));
      if (!item.shortcut.empty()) {
        // Shown beside the item; the window's own key handling gives the command.
        action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
        action->setShortcutContext(Qt::WidgetShortcut);
      }
      if (item.checked) {
        action->setCheckable(true);
        action->setChecked(true);
      }
    }
    qt::SideKeys sideKeys;
    menu.installEventFilter(&sideKeys);
    if (qt::InputByKey()) QTimer::singleShot(0, &menu, [&menu] { qt::HighlightFirst(menu); });
    const QPoint corner = parent ? parent->mapToGlobal(w->widget->ScreenToDevice(screenX, screenY))
                                 : QPoint(screenX, screenY);
    const QAction* picked = menu.exec(corner - QPoint(0, menu.sizeHint().height()));
    if (picked) chosen = picked->data().toInt();
    qt::PostUncoverPaintAll();
    if (!picked && sideKeys.step != 0 && w && w->menuBar) {
      const int next = w->menuBar->TextButtonFrom(screenX, sideKeys.step);
      QPointer<qt::MenuBarWidget> bar = w->menuBar;
      if (next)
        qt::PostCall([bar, next] {
          if (bar) bar->Press(next);
        });
    }
  }
  const uint32_t command = MakeLong(static_cast<uint32_t>(chosen), 0);
  if (chosen) qt::PostCall([owner, command] { SendMessage(owner, kMsgCommand, command, 0); });
}

}  // namespace plat
