// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Sending, posting and the message loop with its accelerator table; timers, the tick count, the
// cursor and the end of the process.
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/platform.h"
#include "platform/qt/seams.h"
#include "platform/qt/state.h"

namespace plat {
namespace qt {
namespace {

// Delivers messages in two ways: SendMessage calls the window procedure at once, while PostCall
// wraps a function in a Qt event that the dispatcher runs later. RunMessageLoop runs a Qt event
// loop and keeps its window and accelerators in one shared record, which the application-wide key
// filter reads to turn keys into commands. Quit requests are posted too, so calls already waiting
// at the same priority run first.
const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct CallEvent : QEvent {
  explicit CallEvent(std::function<void()> f) : QEvent(kCallEvent), fn(std::move(f)) {}
  std::function<void()> fn;
};

struct Dispatcher : QObject {
  bool event(QEvent* e) override {
    if (e->type() != kCallEvent) return QObject::event(e);
    // Balances the 1 reported by PostCall, so the hook can count waiting calls; a call no longer
    // counts once it starts.
    if (const auto seen = TheSeams().postedCalls) seen(-1);
    static_cast<CallEvent*>(e)->fn();
    return true;
  }
};

// Never deleted, so calls can be posted at any point up to the end of the process.
Dispatcher* TheDispatcher() {
  static Dispatcher* dispatcher = new Dispatcher;
  return dispatcher;
}

// The running message loop and what it translates.
struct Loop {
  QEventLoop* loop = nullptr;
  Handle window = kNone;
  std::vector<Accelerator> accelerators;
  bool quitPending = false;  // quit arrived while no loop ran
  int quitCode = 0;
} loop;

// Modifiers must match exactly: Ctrl+Z finds an entry for Z with ctrl set, but Ctrl+Shift+Z finds
// none. The first match wins, and 0 means no match.
int MatchAccelerator(const QKeyEvent& key) {
  if (key.key() < Qt::Key_A || key.key() > Qt::Key_Z) return 0;
  const char letter = static_cast<char>('A' + (key.key() - Qt::Key_A));
  const Qt::KeyboardModifiers mods =
      key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  for (const Accelerator& a : loop.accelerators) {
    const Qt::KeyboardModifiers wanted = a.ctrl ? Qt::ControlModifier : Qt::NoModifier;
    if (a.key == letter && mods == wanted) return a.command;
  }
  return 0;
}

// Keys meant for the main window are offered to the accelerator table first; a dialog, message
// box or pop-up menu in front keeps its keys to itself.
bool inputByKey = false;

struct AcceleratorFilter : QObject {
  bool eventFilter(QObject* target, QEvent* e) override {
    // The kind of input is noted before the checks below, so keys typed in a dialog or with no
    // loop running count as well.
    if (e->type() == QEvent::MouseButtonPress) inputByKey = false;
    if (e->type() != QEvent::KeyPress) return false;
    inputByKey = true;
    if (!loop.loop) return false;
    Window* w = FindWindowRecord(loop.window);
    auto* widget = qobject_cast<QWidget*>(target);
    if (!w || !widget || !w->widget || widget->window() != w->widget || w->modalDepth > 0)
      return false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    const int command = MatchAccelerator(*static_cast<QKeyEvent*>(e));
    if (!command) return false;
    constexpr uint32_t kFromAccelerator = 1;
    SendMessage(loop.window, kMsgCommand, MakeLong(command, kFromAccelerator), 0);
    // Swallows the key so the widget does not handle it too; unmatched keys pass through.
    return true;
  }
};

}  // namespace

void PostCall(std::function<void()> fn, bool lowPriority) {
  if (const auto seen = TheSeams().postedCalls) seen(1);
  // Qt takes ownership of the event and deletes it after delivery.
  QCoreApplication::postEvent(TheDispatcher(), new CallEvent(std::move(fn)),
                              lowPriority ? Qt::LowEventPriority : Qt::NormalEventPriority);
}

bool InputByKey() {
  return inputByKey;
}

}  // namespace qt

using qt::FindWindowRecord;
using qt::Window;

int32_t SendMessage(Handle window, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  const Window* w = FindWindowRecord(window);
  if (!w || !w->proc) return 0;
  return w->proc(window, msg, wParam, lParam);
}

void Beep() {
  if (qt::TheSeams().beep) qt::TheSeams().beep();
  QApplication::beep();
}

void PostQuitMessage(int code) {
  qt::PostCall([code] {
    qt::loop.quitCode = code;
    if (qt::loop.loop)
      qt::loop.loop->exit(code);
    else
      qt::loop.quitPending = true;
  });
}

int32_t DefWindowProc(Handle window, uint32_t msg, uint32_t, uint32_t) {
  if (msg == kMsgClose) DestroyWindow(window);
  return 0;
}

int RunMessageLoop(Handle window, const std::vector<Accelerator>& accelerators) {
  static qt::AcceleratorFilter* filter = nullptr;
  if (!filter) {
    filter = new qt::AcceleratorFilter;
    qApp->installEventFilter(filter);
  }
  if (qt::loop.quitPending) {
    qt::loop.quitPending = false;
    return qt::loop.quitCode;
  }
  // Loop, window and accelerators are put back after exec, since eventLoop dies with this call and
  // the pointer to it must not outlast it. The quit code is not restored.
  const qt::Loop outer = qt::loop;  // a loop run from inside another gives the table back after
  QEventLoop eventLoop;
  qt::loop.loop = &eventLoop;
  qt::loop.window = window;
  qt::loop.accelerators = accelerators;
  eventLoop.exec();
  const int code = qt::loop.quitCode;
  qt::loop.loop = outer.loop;
  qt::loop.window = outer.window;
  qt::loop.accelerators = outer.accelerators;
  return code;
}

void SetTimer(Handle window, int id, int periodMs) {
  Window* w = FindWindowRecord(window);
  if (!w) return;
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(periodMs);
  // Captures the handle, not the record, so a tick that finds no window just gets 0 from
  // SendMessage.
  QObject::connect(timer.get(), &QTimer::timeout,
                   [window, id] { SendMessage(window, kMsgTimer, static_cast<uint32_t>(id), 0); });
  timer->start();
  w->timers[id] = std::move(timer);
}

// Wraps to 0 after 2^32 ms, about 49.7 days. Unsigned subtraction still gives the right gap: 5 -
// 4294967290 is 11.
uint32_t GetTickCount() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SetWaitCursor(bool wait) {
  // Qt stacks override cursors, so the flag keeps this to one push and one pop: two calls with
  // true are undone by one with false.
  static bool waiting = false;
  if (!qApp || wait == waiting) return;
  waiting = wait;
  if (wait)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void Sleep(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ExitProcess(int code) {
  if (qt::TheSeams().processEnding) qt::TheSeams().processEnding(code);
  // _Exit runs no destructors or exit handlers and need not flush streams, so buffered output is
  // written out first.
  std::fflush(nullptr);
  std::_Exit(code);
}

void ForceSoftKeyboardDown(Handle) {}

}  // namespace plat
