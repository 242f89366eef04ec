#pragma once
// The layer's side of accessibility: Qt interfaces for the device widget, whose client area is
// described by the program as a list of items, and for the menu bar's buttons.
#include <QAccessible>

#include "platform/platform.h"

namespace plat::qt {

// Makes Qt ask this layer for the interfaces of its own widgets. Runs once, after the
// application object exists.
void InstallAccessibility();
// The window is going: its items' interfaces go with it.
void ForgetAccessibleItems(Handle window);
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
