// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// What tests look at and set beside the window: the events still to be handled, the drawing's
// trace and objects, the menu bar, the bell, the emulated screen and the instance session.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>
#include <utility>

#include "platform/qt/seams.h"
#include "platform/qt/state.h"
#include "platform/testing.h"

namespace plat::testing {
namespace {

// Records what the platform layer reports to its seams and lets tests read it back, and also
// reaches into window records to tap, minimize and inspect. The counters and lists here are filled
// by small handlers hung on qt::TheSeams(): the counting ones go in during static initialization,
// the drawing ones at the first Take call. Tests act, call ProcessEvents to let posted work run,
// then read. The setters write straight into the same seams object.
std::vector<Rect> drawnRects;
std::vector<std::pair<std::string, Rect>> drawnTexts;
int beeps = 0;
// Like beeps, a running total that is never set back here, so a test compares the value before and
// after its step.
int raiseRequests = 0;
int liveObjects = 0;
int pendingPosts = 0;

// The trace starts with the first look at it, so the tests that never look keep nothing.
void Trace() {
  qt::TheSeams().drawnRectangle = [](const Rect& r) { drawnRects.push_back(r); };
  qt::TheSeams().drawnText = [](const std::string& text, const Rect& r) {
    drawnTexts.emplace_back(text, r);
  };
}

// Counted from the start, before any test code runs.
[[maybe_unused]] const bool counting = [] {
  qt::TheSeams().beep = [] { ++beeps; };
  qt::TheSeams().raiseRequest = [] { ++raiseRequests; };
  qt::TheSeams().drawingObjects = [](int change) { liveObjects += change; };
  qt::TheSeams().postedCalls = [](int change) { pendingPosts += change; };
  return true;
}();

}  // namespace

void ProcessEvents() {
  // Posted work may post more (a command that repaints); keep going until it settles.
  for (int round = 0; round < 100; ++round) {
    // A plain sendPostedEvents may leave deferred deletions waiting when no event loop is running,
    // so the next call asks for them by type.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Work posted during this round has raised the count again, which brings another round; after
    // 100 rounds the function returns even if calls are still pending.
    if (pendingPosts == 0) break;
  }
}

void EmulateScreen(std::optional<Size> rawFrameBuffer, Size metrics) {
  qt::TheSeams().rawFrameBuffer = rawFrameBuffer;
  qt::TheSeams().metrics = metrics;
}

int LiveObjectCount() {
  return liveObjects;
}

// Gives one colour per client pixel, row by row from the top, sampled at the centre of that
// pixel's block in the larger image. The mask drops the alpha byte. A handle with no memory
// surface gives an empty list.
std::vector<Color> ReadMemoryDc(Dc dc) {
  qt::Surface* s = qt::MemorySurface(dc);
  if (!s) return {};
  s->Flush();
  std::vector<Color> pixels;
  pixels.reserve(static_cast<size_t>(s->Width()) * s->Height());
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x)
      pixels.push_back(s->image.pixel(s->CentreOf(x), s->CentreOf(y)) & 0xFFFFFF);
  return pixels;
}

// Hands over the list and leaves it empty, so each call returns only what came since the last. The
// very first look finds nothing, as recording begins with it; call it once before the drawing to
// be checked. Either Take function starts both traces.
std::vector<Rect> TakeDrawnRectangles() {
  Trace();
  return std::exchange(drawnRects, {});
}

std::vector<std::pair<std::string, Rect>> TakeDrawnTexts() {
  Trace();
  return std::exchange(drawnTexts, {});
}

namespace {

qt::MenuBarWidget* BarOf(Handle window) {
  qt::Window* w = qt::FindWindowRecord(window);
  return w ? w->menuBar.data() : nullptr;
}

}  // namespace

void TapMenuBarButton(Handle window, int command) {
  qt::MenuBarWidget* bar = BarOf(window);
  auto* b = bar ? bar->Find(command) : nullptr;
  if (!b) return;
  const QPointF at = bar->Centre(*b);
  const QPointF global = bar->mapToGlobal(at);
  // Qt reports the buttons held after the event: the left one for the press, none for the release.
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &release);
}

// An unknown window, a missing bar or a missing button all give the empty string, the same as a
// button without text.
std::string MenuBarButtonText(Handle window, int command) {
  qt::MenuBarWidget* bar = BarOf(window);
  auto* b = bar ? bar->Find(command) : nullptr;
  return b ? b->def.text : std::string();
}

int BeepCount() {
  return beeps;
}

// ClearHooks leaves this hook in place; it stays until the next call here replaces it.
void SetProcessEndingHook(void (*hook)(int code)) {
  qt::TheSeams().processEnding = hook;
}

void ShareInstanceSession(const std::string& session) {
  qt::TheSeams().instanceSession = session;
}

// Zero or a negative wait removes the override rather than setting a wait of no length.
void SetInstanceListenWait(int ms) {
  qt::TheSeams().listenWaitMs = ms > 0 ? std::optional<int>(ms) : std::nullopt;
}

void SetInstanceAnswerWait(int ms) {
  qt::TheSeams().answerWaitMs = ms > 0 ? std::optional<int>(ms) : std::nullopt;
}

int RaiseRequestsReceived() {
  return raiseRequests;
}

void MinimizeWindow(Handle window) {
  if (qt::Window* w = qt::FindWindowRecord(window); w && w->widget) w->widget->showMinimized();
}

bool IsWindowMinimized(Handle window) {
  const qt::Window* w = qt::FindWindowRecord(window);
  return w && w->widget && w->widget->isMinimized();
}

std::vector<ShownPicture> ShownPictures(Handle window) {
  std::vector<ShownPicture> shown;
  const qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->widget) return shown;
  // The search goes through all levels of children and does not ask whether a label is visible;
  // labels without a picture are skipped below.
  for (const QLabel* label : w->widget->findChildren<QLabel*>()) {
    const QPixmap pixmap = label->pixmap();
    if (pixmap.isNull()) continue;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = label->devicePixelRatioF();
    // Both sizes are in device pixels so they can be compared: a label 100 wide at ratio 1.5
    // counts as 150, beside the picture's own pixel width.
    ShownPicture p{{image.width(), image.height()},
                   {static_cast<int>(std::lround(label->width() * ratio)),
                    static_cast<int>(std::lround(label->height() * ratio))},
                   pixmap.devicePixelRatio(),
                   ratio,
                   {}};
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) p.pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
    shown.push_back(std::move(p));
  }
  return shown;
}

}  // namespace plat::testing

namespace plat {

void PostMessage(Handle window, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  qt::PostCall([=] { SendMessage(window, msg, wParam, lParam); });
}

}  // namespace plat
