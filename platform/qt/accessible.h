// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The layer's side of accessibility: Qt interfaces for the device widget, whose client area is
// described by the program as a list of items, and for the menu bar's buttons.
#include <QAccessible>

class QMenu;

#include "platform/platform.h"

namespace plat::qt {

// An item without children whose one action is a press: what is left to say is what it is,
// where it is, and what the press does.
class PressableLeaf : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Makes Qt ask this layer for the interfaces of its own widgets. Runs once, after the
// application object exists.
void InstallAccessibility();
// The window is going: its items' interfaces go with it.
void ForgetAccessibleItems(Handle window);
// A pop-up menu of this layer's as assistive technology sees it: its items by their spoken
// names. nullptr for the toolkit's own menus.
QAccessibleInterface* NewMenuInterface(QMenu* menu);
// What a pop-up open over a window is among the window's children: for this layer's menus, the
// group that holds the pop-up and names it.
QAccessibleInterface* MenuOverWindow(QMenu* menu);
// Focus is back on the window: the focused item is told again, since the window's own focus
// event names only the window.
void TellFocusedItem(Handle window);
// A toolkit dialog over the window has closed: the window is active again, with the keys on the
// focused item, and assistive technology is told so.
void ReturnToWindow(Handle window);
// Speaks a message through assistive technology, now, without moving the focus.
void Announce(Handle window, const std::string& text);
// Whether assistive technology listens (or a test records), so events are worth raising.
bool AccessibilityListening();
// Raises the event for an interface when assistive technology is listening.
void RaiseAccessibleEvent(QAccessibleInterface* iface, QAccessible::Event type);
void RaiseAccessibleStateChange(QAccessibleInterface* iface, QAccessible::State changed);
// For interfaces whose children are all their own items: a child's place, and the child at a
// screen point.
int IndexAmongChildren(const QAccessibleInterface& parent, const QAccessibleInterface* child);
QAccessibleInterface* ChildContaining(const QAccessibleInterface& parent, int x, int y);

}  // namespace plat::qt
