// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Accessibility as assistive technology sees it: the events the layer raises, the tree of objects
// below a window, and their press actions.
#include <QAccessible>
#include <map>
#include <utility>

#include "platform/qt/seams.h"
#include "platform/qt/state.h"
#include "platform/testing.h"

namespace plat {
namespace testing {
namespace {

// The one list behind Record and TakeAccessibleEvents, returned by reference so that what one adds
// the other can take away.
std::vector<std::string>& RecordedEvents() {
  static std::vector<std::string> events;
  return events;
}

// Gives the role's word and the quoted name, as in "button 'New'"; a role outside the table reads
// "other".
std::string Describe(QAccessibleInterface* iface) {
  static const std::map<QAccessible::Role, const char*> kRoles = {
      {QAccessible::Table, "table"},         {QAccessible::Cell, "cell"},
      {QAccessible::Button, "button"},       {QAccessible::StaticText, "text"},
      {QAccessible::AlertMessage, "alert"},  {QAccessible::ToolBar, "toolbar"},
      {QAccessible::Window, "window"},       {QAccessible::Dialog, "dialog"},
      {QAccessible::StatusBar, "statusbar"}, {QAccessible::Notification, "notification"},
      {QAccessible::RadioButton, "radio"}};
  // Has to come before the role and name are asked for: an interface can outlive the object it
  // describes.
  if (!iface || !iface->isValid()) return "gone";
  const auto role = kRoles.find(iface->role());
  return std::string(role == kRoles.end() ? "other" : role->second) + " '" +
         iface->text(QAccessible::Name).toStdString() + "'";
}

// Turns the event into text at once, so a later change of the object's name, or its end, does not
// alter the record.
void Record(QAccessibleEvent* event) {
  static const std::map<QAccessible::Event, const char*> kEvents = {
      {QAccessible::NameChanged, "NameChanged"},
      {QAccessible::DescriptionChanged, "DescriptionChanged"},
      {QAccessible::Focus, "Focus"},
      {QAccessible::StateChanged, "StateChanged"},
      {QAccessible::ObjectCreated, "ObjectCreated"},
      {QAccessible::ObjectShow, "ObjectShow"}};
  const auto type = kEvents.find(event->type());
  RecordedEvents().push_back(std::string(type == kEvents.end() ? "Other" : type->second) + " " +
                             Describe(event->accessibleInterface()));
}

// Null when the window has no record or its widget does not exist; callers check for it.
QAccessibleInterface* WindowInterface(Handle window) {
  qt::Window* w = qt::FindWindowRecord(window);
  return w && w->widget ? QAccessible::queryAccessibleInterface(w->widget.data()) : nullptr;
}

// Lists a parent before its children, depth first. The starting object gets no line itself, and
// must not be null.
void AddTree(QAccessibleInterface* iface, int depth, std::vector<std::string>& lines) {
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* c = iface->child(i);
    // A missing child gets no line but still uses up its index, which matters when counting places
    // for PressAccessible.
    if (!c) continue;
    std::string line = std::string(depth, ' ') + Describe(c);
    const QAccessible::State s = c->state();
    // The description goes between name and states: "button 'New' (Starts a game) focused".
    if (!c->text(QAccessible::Description).isEmpty())
      line += " (" + c->text(QAccessible::Description).toStdString() + ")";
    if (s.focused) line += " focused";
    if (s.selected) line += " selected";
    if (s.checked) line += " checked";
    if (s.disabled) line += " disabled";
    lines.push_back(line);
    AddTree(c, depth + 1, lines);
  }
}

}  // namespace

void RecordAccessibleEvents() {
  qt::TheSeams().accessibleEvent = &Record;
}

std::vector<std::string> TakeAccessibleEvents() {
  // Hands the list over and leaves an empty one, so the next call returns just the events since
  // this one.
  return std::exchange(RecordedEvents(), {});
}

std::vector<std::string> AccessibleTree(Handle window) {
  std::vector<std::string> lines;
  if (QAccessibleInterface* root = WindowInterface(window)) AddTree(root, 0, lines);
  return lines;
}

bool PressAccessible(Handle window, const std::vector<int>& place) {
  QAccessibleInterface* iface = WindowInterface(window);
  // Place {2, 0} is the first child of the window's third child; an empty place is the window's
  // own object. Once a step finds nothing, the rest stay null.
  for (int i : place) iface = iface ? iface->child(i) : nullptr;
  QAccessibleActionInterface* action = iface ? iface->actionInterface() : nullptr;
  if (!action) return false;
  // doAction returns no result, so true tells only that the press was requested.
  action->doAction(QAccessibleActionInterface::pressAction());
  return true;
}

}  // namespace testing
}  // namespace plat
