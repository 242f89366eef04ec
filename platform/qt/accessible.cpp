// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The client area as assistive technology sees it: the program's list of items becomes one Qt
// interface per item under the device widget's own, and each new list is compared with the last
// one told, to raise the events that tell what changed.
#include "platform/qt/accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMenu>
#include <map>
#include <utility>

#include "platform/qt/device_widget.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/seams.h"
#include "platform/qt/state.h"

namespace plat::qt {
namespace {

// What is kept per window. items is replaced as soon as the program describes a change, while told
// lags behind until Flush has compared the two. ids runs parallel to items by index, but may be
// shorter, since it grows on demand; an id of 0 means that no interface exists for that place.
struct ItemStore {
  std::vector<AccessibleItem> items;  // the latest description
  std::vector<AccessibleItem> told;   // what assistive technology was last told
  std::vector<QAccessible::Id> ids;   // an interface per place in the list, made on demand
  // True while a Flush waits in the event queue, so that further changes join it instead of
  // posting another.
  bool flushPosted = false;
  std::string announcement;               // the last thing announced
  QAccessible::Id barId = 0, noteId = 0;  // where announcements are shown, made on demand
};

// A std::map keeps its entries where they are when others are added, so a pointer from StoreOf
// stays good until ForgetAccessibleItems erases that window's entry.
std::map<Handle, ItemStore>& Stores() {
  static std::map<Handle, ItemStore> stores;
  return stores;
}

// Looks up without creating: null for a window that has not been described yet or has been
// forgotten. SetAccessibleItems is the one place that adds an entry.
ItemStore* StoreOf(Handle window) {
  auto it = Stores().find(window);
  return it == Stores().end() ? nullptr : &it->second;
}

QAccessibleInterface* ItemInterface(Handle window, int index);

// There is no default case, so a compiler can warn when a role is added to the enum and not
// handled here. StaticText leaves the switch and shares the final return.
QAccessible::Role RoleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Table:
      return QAccessible::Table;
    case AccessibleRole::Cell:
      return QAccessible::Cell;
    case AccessibleRole::Button:
      return QAccessible::Button;
    case AccessibleRole::Alert:
      return QAccessible::AlertMessage;
    case AccessibleRole::StaticText:
      break;
  }
  return QAccessible::StaticText;
}

// The places of the items held by `parent` (-1: the window's own), in list order.
std::vector<int> ChildrenOf(const ItemStore& store, int parent) {
  // With the parents {-1, 0, 0, -1}, asking for -1 gives {0, 3} and asking for 0 gives {1, 2}. The
  // results are places in the whole list, not positions among the siblings.
  std::vector<int> children;
  for (int i = 0; i < static_cast<int>(store.items.size()); ++i)
    if (store.items[i].parent == parent) children.push_back(i);
  return children;
}

// One item of the list. It reads the item afresh on every question, so it never holds a stale
// copy; an item whose place is gone from the list is no longer valid.
class Item : public QAccessibleInterface,
             public QAccessibleActionInterface,
             public QAccessibleTableInterface,
             public QAccessibleTableCellInterface {
 public:
  Item(Handle window, int index) : window_(window), index_(index) {}

  // The pointer leads into the store's vector, which the next SetAccessibleItems may reallocate,
  // so use it at once and do not keep it. Null when the window has no store or the list has become
  // shorter than this place.
  const AccessibleItem* Data() const {
    const ItemStore* store = StoreOf(window_);
    return store && index_ < static_cast<int>(store->items.size()) ? &store->items[index_]
                                                                   : nullptr;
  }
  DeviceWidget* Widget() const {
    Window* w = FindWindowRecord(window_);
    return w ? w->widget.data() : nullptr;
  }

  // ---- QAccessibleInterface
  bool isValid() const override { return Data() && Widget(); }
  // No QObject stands behind an item, so Qt cannot find the interface through an object;
  // ItemInterface registers it and finds it again by id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    DeviceWidget* w = Widget();
    return w ? w->window()->windowHandle() : nullptr;
  }
  // An item held by another reports that item; one with parent -1 reports the device widget, where
  // Device lists it among its children. The two directions must agree for a client to walk the
  // tree both ways.
  QAccessibleInterface* parent() const override {
    const AccessibleItem* d = Data();
    if (d && d->parent >= 0) return ItemInterface(window_, d->parent);
    DeviceWidget* w = Widget();
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
  }
  int childCount() const override {
    const ItemStore* store = StoreOf(window_);
    return store ? static_cast<int>(ChildrenOf(*store, index_).size()) : 0;
  }
  QAccessibleInterface* child(int i) const override {
    const ItemStore* store = StoreOf(window_);
    if (!store || i < 0) return nullptr;
    const std::vector<int> children = ChildrenOf(*store, index_);
    return i < static_cast<int>(children.size()) ? ItemInterface(window_, children[i]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return IndexAmongChildren(*this, child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return ChildContaining(*this, x, y);
  }
  // Looks at direct children alone. Device::focusChild searches the whole list instead, and so
  // finds a focused Cell inside its Table.
  QAccessibleInterface* focusChild() const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c->state().focused) return c;
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    const AccessibleItem* d = Data();
    if (!d) return {};
    if (t == QAccessible::Name) return QString::fromStdString(d->name);
    if (t == QAccessible::Description) return QString::fromStdString(d->description);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Goes from client pixels to the emulated screen, then to the device widget's pixels, then to
  // the desktop. With the client area at (0, 26), an item at (10, 20, 30, 40) becomes (10, 46, 30,
  // 66) on the emulated screen before ScreenToDevice converts it.
  QRect rect() const override {
    const AccessibleItem* d = Data();
    DeviceWidget* w = Widget();
    if (!d || !w) return {};
    const Rect window = GetWindowRect(window_);
    const Rect r{window.left + d->rect.left, window.top + d->rect.top, window.left + d->rect.right,
                 window.top + d->rect.bottom};
    const QRect device = w->ScreenToDevice(r);
    return QRect(w->mapToGlobal(device.topLeft()), device.size());
  }
  QAccessible::Role role() const override {
    const AccessibleItem* d = Data();
    return d ? RoleOf(d->role) : QAccessible::NoRole;
  }
  // An item whose place is gone reports invalid and nothing else, because there is no data left to
  // read the other flags from.
  QAccessible::State state() const override {
    QAccessible::State s;
    const AccessibleItem* d = Data();
    if (!d) {
      s.invalid = true;
      return s;
    }
    s.disabled = d->disabled;
    s.focused = d->focused;
    s.selected = d->selected;
    s.checked = d->checked;
    if (d->role == AccessibleRole::Cell) {
      s.focusable = true;
      s.selectable = true;
    }
    if (d->role == AccessibleRole::Button) s.checkable = true;
    return s;
  }
  // The class inherits all three extra interfaces, but an item offers just those that fit it: a
  // press when it is pressable, the table calls for a Table, the cell calls for a Cell. Qt turns
  // the returned void* straight into the requested type, so each cast must first pick the matching
  // base; returning plain this would point at the wrong part of the object.
  void* interface_cast(QAccessible::InterfaceType type) override {
    const AccessibleItem* d = Data();
    if (!d) return nullptr;
    if (type == QAccessible::ActionInterface && d->pressable)
      return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TableInterface && d->role == AccessibleRole::Table)
      return static_cast<QAccessibleTableInterface*>(this);
    if (type == QAccessible::TableCellInterface && d->role == AccessibleRole::Cell)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  // ---- QAccessibleActionInterface: the press is a tap at the item's centre. It runs from the
  // event loop, so the caller is answered before whatever the tap opens.
  QStringList actionNames() const override { return {pressAction()}; }
  // Unknown action names and disabled items are ignored without a word to the caller.
  void doAction(const QString& name) override {
    const AccessibleItem* d = Data();
    if (name != pressAction() || !d || d->disabled) return;
    // Integer division rounds the centre down: left 10 and right 31 give x = 20.
    const int x = (d->rect.left + d->rect.right) / 2, y = (d->rect.top + d->rect.bottom) / 2;
    // The posted call captures the handle and the point, not this: Flush may delete the interface
    // before the call runs. The window is looked up again then, as it may be gone too.
    const Handle window = window_;
    PostCall([window, x, y] {
      Window* w = FindWindowRecord(window);
      if (w && w->widget) w->widget->TapClient(x, y);
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // ---- QAccessibleTableInterface: the cells are this item's children, by row and column.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Matches the row and column that the program gave each Cell, not the order in the list. A place
  // in the grid that no Cell claims gives null.
  QAccessibleInterface* cellAt(int row, int column) const override {
    for (int i = 0; i < childCount(); ++i) {
      auto* cell = static_cast<Item*>(child(i));
      if (cell->rowIndex() == row && cell->columnIndex() == column) return cell;
    }
    return nullptr;
  }
  int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (int i = 0; i < childCount(); ++i)
      if (child(i)->state().selected) cells.append(child(i));
    return cells;
  }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  // Selection is known per cell, so rows and columns are reported as never selected.
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return Extent(&AccessibleItem::column); }
  int rowCount() const override { return Extent(&AccessibleItem::row); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // The program's item list is the sole source of the selection, so a client's requests to change
  // it from here on are refused.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // ---- QAccessibleTableCellInterface
  bool isSelected() const override { return state().selected; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // Gives -1 once the item is gone, which matches no place that cellAt is asked for in a table
  // counted from 0.
  int columnIndex() const override { return Data() ? Data()->column : -1; }
  int rowIndex() const override { return Data() ? Data()->row : -1; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  // Relies on the Cell's parent being the index of its Table; a Cell with parent -1 would give the
  // device widget here.
  QAccessibleInterface* table() const override { return parent(); }

 private:
  // Shared by rowCount and columnCount, which pass the member to measure. The table has no stored
  // size: it is the highest index among its children plus one, so columns 0 to 8 give 9, and a
  // Table without children gives 0.
  int Extent(int AccessibleItem::*field) const {
    const ItemStore* store = StoreOf(window_);
    if (!store) return 0;
    int extent = 0;
    for (int i : ChildrenOf(*store, index_)) extent = std::max(extent, store->items[i].*field + 1);
    return extent;
  }

  Handle window_;
  int index_;
};

// Makes the interface for a place the first time it is asked for and then returns the same object,
// which lets indexOfChild compare pointers. Qt owns it from registration until
// deleteAccessibleInterface. An index outside the latest list gives null, which
// RaiseAccessibleEvent accepts.
QAccessibleInterface* ItemInterface(Handle window, int index) {
  ItemStore* store = StoreOf(window);
  if (!store || index < 0 || index >= static_cast<int>(store->items.size())) return nullptr;
  if (store->ids.size() <= static_cast<size_t>(index)) store->ids.resize(index + 1, 0);
  QAccessible::Id& id = store->ids[index];
  if (id == 0) id = QAccessible::registerAccessibleInterface(new Item(window, index));
  return QAccessible::accessibleInterface(id);
}

// Announcements: a notification in a status bar. A screen reader speaks a notification when it
// shows, and inside a status bar without naming its role, so the player hears just the message.
class Announcer : public QAccessibleInterface {
 public:
  // One class plays both parts: with bar true it is the status bar, otherwise the notification
  // inside it.
  Announcer(Handle window, bool bar) : window_(window), bar_(bar) {}

  bool isValid() const override { return StoreOf(window_) && Device(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    DeviceWidget* w = Device();
    return w ? w->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override;
  int childCount() const override { return bar_ ? 1 : 0; }
  QAccessibleInterface* child(int i) const override;
  int indexOfChild(const QAccessibleInterface* c) const override {
    return IndexAmongChildren(*this, c);
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // The notification alone carries the message, read from the store at the moment of asking; the
  // bar stays nameless, so the text is not found twice.
  QString text(QAccessible::Text t) const override {
    const ItemStore* store = StoreOf(window_);
    if (bar_ || !store || t != QAccessible::Name) return {};
    return QString::fromStdString(store->announcement);
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Announcements have no picture on the screen: an empty rectangle at the widget's corner gives a
  // position without covering anything.
  QRect rect() const override {
    DeviceWidget* w = Device();
    return w ? QRect(w->mapToGlobal(QPoint(0, 0)), QSize(0, 0)) : QRect();
  }
  QAccessible::Role role() const override {
    return bar_ ? QAccessible::StatusBar : QAccessible::Notification;
  }
  QAccessible::State state() const override { return {}; }

 private:
  DeviceWidget* Device() const {
    Window* w = FindWindowRecord(window_);
    return w ? w->widget.data() : nullptr;
  }
  Handle window_;
  bool bar_;
};

// Bar and notification are each made once per window and reused for later announcements; only the
// text in the store changes.
QAccessibleInterface* AnnouncerInterface(Handle window, bool bar) {
  ItemStore* store = StoreOf(window);
  if (!store) return nullptr;
  QAccessible::Id& id = bar ? store->barId : store->noteId;
  if (id == 0) id = QAccessible::registerAccessibleInterface(new Announcer(window, bar));
  return QAccessible::accessibleInterface(id);
}

// Defined after AnnouncerInterface, which it needs and which in turn creates Announcers. The chain
// upwards is notification, bar, device widget.
QAccessibleInterface* Announcer::parent() const {
  if (!bar_) return AnnouncerInterface(window_, true);
  DeviceWidget* w = Device();
  return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

QAccessibleInterface* Announcer::child(int i) const {
  return bar_ && i == 0 ? AnnouncerInterface(window_, false) : nullptr;
}

// The device widget: the program's top-level items first, then its child widgets (the menu bar
// and any dialog over the client area), then where announcements show.
class Device : public QAccessibleWidget {
 public:
  explicit Device(DeviceWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

  std::vector<int> Items() const {
    const ItemStore* store = StoreOf(Owner());
    return store ? ChildrenOf(*store, -1) : std::vector<int>{};
  }
  // A pop-up menu open over the window is its last child (held in the group that names it): its
  // parent is the window, and a screen reader takes an object its parent does not know for a
  // dead one, and leaves the menu's name unsaid.
  int childCount() const override {
    return static_cast<int>(Items().size()) + QAccessibleWidget::childCount() + HasBar() +
           (Popup() != nullptr);
  }
  QAccessibleInterface* child(int i) const override {
    const std::vector<int> items = Items();
    const int n = static_cast<int>(items.size());
    const int widgets = QAccessibleWidget::childCount();
    if (i < 0) return nullptr;
    if (i < n) return ItemInterface(Owner(), items[i]);
    if (i < n + widgets) return QAccessibleWidget::child(i - n);
    if (i == n + widgets && HasBar()) return AnnouncerInterface(Owner(), true);
    QMenu* popup = Popup();
    return popup && i == n + widgets + HasBar() ? MenuOverWindow(popup) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<int> items = Items();
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i)
      if (ItemInterface(Owner(), items[i]) == child) return i;
    const int widgets = QAccessibleWidget::childCount();
    if (HasBar() && child == AnnouncerInterface(Owner(), true)) return n + widgets;
    if (QMenu* popup = Popup(); popup && child && child == MenuOverWindow(popup))
      return n + widgets + HasBar();
    const int base = QAccessibleWidget::indexOfChild(child);
    return base < 0 ? -1 : base + n;
  }
  // A dialog over the client area lies above the items.
  QAccessibleInterface* childAt(int x, int y) const override {
    if (QAccessibleInterface* c = QAccessibleWidget::childAt(x, y)) return c;
    for (int i : Items())
      if (QAccessibleInterface* c = ItemInterface(Owner(), i); c->rect().contains(x, y)) return c;
    return nullptr;
  }
  // A dialog's control when one has the keyboard, else the focused item.
  QAccessibleInterface* focusChild() const override {
    QAccessibleInterface* base = QAccessibleWidget::focusChild();
    if (base && base->object() != widget()) return base;
    if (const ItemStore* store = StoreOf(Owner())) {
      for (size_t i = 0; i < store->items.size(); ++i)
        if (store->items[i].focused) return ItemInterface(Owner(), static_cast<int>(i));
    }
    return base;
  }

 private:
  Handle Owner() const { return static_cast<DeviceWidget*>(widget())->WindowHandle(); }
  bool HasBar() const { return StoreOf(Owner()) != nullptr; }
  QMenu* Popup() const {
    for (QMenu* menu : widget()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
      if (menu->isVisible()) return menu;
    return nullptr;
  }
};

// Qt calls this when it needs an interface for an object and has none cached. The class name is
// ignored, as the casts test the object itself. What is not a device, menu bar or menu goes to
// NewDialogInterface, whose answer is passed on as it is.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* device = dynamic_cast<DeviceWidget*>(object)) return new Device(device);
  if (auto* bar = dynamic_cast<MenuBarWidget*>(object)) return NewMenuBarInterface(bar);
  if (auto* menu = qobject_cast<QMenu*>(object)) return NewMenuInterface(menu);
  return NewDialogInterface(object);
}

// Tells assistive technology what differs between the list it was told and the latest one.
void Flush(Handle window) {
  ItemStore* store = StoreOf(window);
  if (!store) return;
  store->flushPosted = false;
  const std::vector<AccessibleItem> before = std::move(store->told);
  store->told = store->items;
  const bool listening = AccessibilityListening();
  const std::vector<AccessibleItem>& now = store->items;
  const size_t kept = std::min(before.size(), now.size());
  // Items whose place went or changed its role are gone, and their interfaces with them; a client
  // that asks for one again learns that it is no longer valid.
  size_t same = 0;
  while (same < kept && before[same].role == now[same].role) ++same;
  for (size_t i = same; i < store->ids.size(); ++i) {
    if (store->ids[i] != 0) QAccessible::deleteAccessibleInterface(store->ids[i]);
    store->ids[i] = 0;
  }
  // The first list comes with the window itself, which tells of its own appearance.
  if (!listening || before.empty()) return;
  // Changes first, then what appeared: the move that finishes a game before the news of it.
  std::string changes, appeared;
  auto add = [](std::string& to, const std::string& text) {
    if (!text.empty()) to += (to.empty() ? "" : ". ") + text;
  };
  for (size_t i = same; i < now.size(); ++i) {
    QAccessibleInterface* added = ItemInterface(window, static_cast<int>(i));
    RaiseAccessibleEvent(added, QAccessible::ObjectCreated);
    RaiseAccessibleEvent(added, QAccessible::ObjectShow);
    if (now[i].focused) RaiseAccessibleEvent(added, QAccessible::Focus);
    if (now[i].role == AccessibleRole::Alert) add(appeared, now[i].name);
    if (!now[i].focused) add(appeared, now[i].live);
  }
  for (size_t i = 0; i < same; ++i) {
    const AccessibleItem& a = before[i];
    const AccessibleItem& b = now[i];
    if (a == b) continue;
    QAccessibleInterface* item = ItemInterface(window, static_cast<int>(i));
    // A Cell away from the focus changes silently: a new game renames every Cell at once, and a
    // reader flooded with events drops what comes after them, the news of the new game with it.
    if (b.role != AccessibleRole::StaticText && (b.role != AccessibleRole::Cell || b.focused)) {
      if (a.name != b.name) RaiseAccessibleEvent(item, QAccessible::NameChanged);
      if (a.description != b.description)
        RaiseAccessibleEvent(item, QAccessible::DescriptionChanged);
    }
    QAccessible::State changed;
    changed.checked = a.checked != b.checked;
    changed.disabled = a.disabled != b.disabled;
    changed.selected = a.selected != b.selected;
    if (changed.checked || changed.disabled || changed.selected)
      RaiseAccessibleStateChange(item, changed);
    if (b.focused && !a.focused)
      RaiseAccessibleEvent(item, QAccessible::Focus);
    else if (a.live != b.live || a.liveCount != b.liveCount)
      add(changes, b.live);
  }
  add(changes, appeared);
  // Behind a dialog the window's changes are not what the player is at.
  const Window* w = FindWindowRecord(window);
  if (w && w->modalDepth == 0) Announce(window, changes);
}

}  // namespace

// Compares pointers, so it needs a parent whose child(i) returns the same object on each call, as
// the cached interfaces do. Gives -1 when the child is not among them.
int IndexAmongChildren(const QAccessibleInterface& parent, const QAccessibleInterface* child) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (parent.child(i) == child) return i;
  return -1;
}

// The first child in order wins where rectangles overlap. Each child below childCount must exist,
// because its rectangle is read without a null check.
QAccessibleInterface* ChildContaining(const QAccessibleInterface& parent, int x, int y) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (QAccessibleInterface* c = parent.child(i); c->rect().contains(x, y)) return c;
  return nullptr;
}

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&Factory);
}

// The interfaces go before the store, since the store holds the ids needed to delete them. A Flush
// still waiting in the queue then finds no store and does nothing.
void ForgetAccessibleItems(Handle window) {
  ItemStore* store = StoreOf(window);
  if (!store) return;
  for (QAccessible::Id id : store->ids)
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  for (QAccessible::Id id : {store->barId, store->noteId})
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  Stores().erase(window);
}

void Announce(Handle window, const std::string& text) {
  ItemStore* store = StoreOf(window);
  if (!store || text.empty()) return;
  // Stored before the event is raised: the notification has no text of its own, and a client that
  // reacts to the event reads its name from the store. The same text twice raises the event twice.
  store->announcement = text;
  RaiseAccessibleEvent(AnnouncerInterface(window, false), QAccessible::ObjectShow);
}

// Repeats the focus event for the item last told as focused. It reads told, not items: a focus
// still waiting for Flush will be reported there, and before the first Flush there is nothing to
// repeat.
void TellFocusedItem(Handle window) {
  const ItemStore* store = StoreOf(window);
  if (!store) return;
  for (size_t i = 0; i < store->told.size(); ++i)
    if (store->told[i].focused)
      RaiseAccessibleEvent(ItemInterface(window, static_cast<int>(i)), QAccessible::Focus);
}

void ReturnToWindow(Handle window) {
  PostCall([window] {
    Window* w = FindWindowRecord(window);
    if (!w || !w->widget || w->modalDepth > 0) return;
    QWidget* top = w->widget->window();
    // A toolkit dialog that closes with a pop-up of its own open (the file name's completer)
    // leaves the window system's focus on the window but the toolkit's widgets without an active
    // window, and a screen reader, told the window was deactivated, ignores it from then on.
    if (!top->isActiveWindow() && QGuiApplication::focusWindow() == top->windowHandle())
      QApplication::setActiveWindow(top);
    w->widget->setFocus(Qt::OtherFocusReason);
    TellFocusedItem(window);
  });
}

bool AccessibilityListening() {
  return TheSeams().accessibleEvent || QAccessible::isActive();
}

void RaiseAccessibleEvent(QAccessibleInterface* iface, QAccessible::Event type) {
  if (!iface || !AccessibilityListening()) return;
  QAccessibleEvent event(iface, type);
  if (TheSeams().accessibleEvent) TheSeams().accessibleEvent(&event);
  QAccessible::updateAccessibility(&event);
}

void RaiseAccessibleStateChange(QAccessibleInterface* iface, QAccessible::State changed) {
  if (!iface || !AccessibilityListening()) return;
  QAccessibleStateChangeEvent event(iface, changed);
  if (TheSeams().accessibleEvent) TheSeams().accessibleEvent(&event);
  QAccessible::updateAccessibility(&event);
}

}  // namespace plat::qt

namespace plat {

// Questions from a client are answered from the new list at once, while the events wait for the
// posted Flush. Three calls in one burst give one Flush, which compares the third list with the
// one last told. An unknown window is ignored, so no store is created that nobody would forget.
void SetAccessibleItems(Handle window, const std::vector<AccessibleItem>& items) {
  if (!qt::FindWindowRecord(window)) return;
  qt::ItemStore& store = qt::Stores()[window];
  // An unchanged list posts nothing, so the program may describe its whole window after each step.
  if (store.items == items) return;
  store.items = items;
  if (store.flushPosted) return;
  store.flushPosted = true;
  qt::PostCall([window] { qt::Flush(window); });
}

}  // namespace plat
