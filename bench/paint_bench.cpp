// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The painter on Qt's offscreen platform: every repaint mode into an off-screen picture, then the
// way the game really draws, through the paint message to a shown main window whose widget is
// repainted before the request returns, and the whole finishing sweep that way.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <vector>

#include "aids/duplicates.h"
#include "bench/boards.h"
#include "model/completion.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "ui/accessible_items.h"
#include "ui/painter.h"
#include "ui/pictures.h"
#include "ui/ui.h"

namespace kw {
namespace {

// The client area left above the menu bar, as the program sizes its main window.
constexpr int kClientWidth = plat::kScreenWidth;
constexpr int kClientHeight = plat::kScreenHeight - plat::kTitleStripHeight - plat::kMenuBarHeight;

struct Scene {
  bool ready = false;
  Ui ui;
  plat::Handle window = plat::kNone;
  GameState* shown = nullptr;  // what the window paints; nothing while null
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// The platform keeps every rectangle and text drawn for its tests to read back; let them go now
// and then, or a long run holds gigabytes.
void DropDrawnRecords() {
  plat::testing::TakeDrawnRectangles();
  plat::testing::TakeDrawnTexts();
}

// The main window's paint handling, as the program has it.
int32_t BenchWindowProc(plat::Handle window, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  Scene& scene = TheScene();
  switch (msg) {
    case plat::kMsgPaint:
      if (scene.shown) {
        PaintWindow(*scene.shown, scene.ui, window, static_cast<RepaintMode>(lParam));
        plat::SetAccessibleItems(window, AccessibleItemsOf(*scene.shown));
      } else {
        plat::EndPaint(window, plat::BeginPaint(window));
      }
      return 0;
    case plat::kMsgEraseBackground:
      plat::FillRect(static_cast<plat::Dc>(wParam), plat::GetClientRect(window),
                     scene.ui.objects.backgroundBrush);
      return 1;
    default:
      return plat::DefWindowProc(window, msg, wParam, lParam);
  }
}

// Headless Qt, the fonts and the first skin's drawing objects, once per process.
Scene& ReadyScene(benchmark::State& state) {
  Scene& scene = TheScene();
  static const bool started = [&scene] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "kw_bench";
    static char* argv[] = {name, nullptr};
    if (!plat::InitPlatform(argc, argv, "kw_bench")) return false;
    CreateFonts(scene.ui);
    ApplyColorScheme(scene.ui, Settings{}.skin);
    return true;
  }();
  scene.ready = started;
  if (!started) state.SkipWithError("no display platform");
  return scene;
}

// The main window, shown with the emulated screen the given number of device pixels tall,
// painting game.
plat::Handle ShownWindow(Scene& scene, GameState& game, int height) {
  scene.shown = &game;
  if (scene.window == plat::kNone) {
    plat::RegisterWindowClass({"KwBench", &BenchWindowProc, 0});
    scene.window = plat::CreateMainWindow("KwBench", "Kwadratorium bench");
    const plat::Rect r = plat::GetWindowRect(scene.window);
    plat::MoveWindow(scene.window, {r.left, r.top, r.right, r.top + kClientHeight});
    plat::ShowWindow(scene.window);
  }
  const int shown = plat::kScreenHeight - plat::kTitleStripHeight;
  plat::testing::ResizeWindow(scene.window, {plat::kScreenWidth * height / shown, height});
  plat::testing::ProcessEvents();
  DropDrawnRecords();
  return scene.window;
}

int OpenCellInBox(const GameState& g, int box) {
  for (int i = 0; i < 81; ++i) {
    if (BoxOf(ColOf(i), RowOf(i)) == box && !IsGiven(g.board[i].code)) return i;
  }
  return CellIndex(4, 4);
}

// What each mode is asked to draw in play: the solved board for the sweep's own modes, the game
// in progress for the others, its selection just moved between two Cells that share no row,
// column or box, so a selection repaint draws its largest set of Cells.
GameState GameForMode(int mode) {
  GameState g = mode == kRepaintFinishStart || mode == kRepaintSolvedBanner ? bench::SolvedGame()
                                                                            : bench::MidGame();
  g.settings.language = kLanguageEnglish;
  const int from = OpenCellInBox(g, 6), to = OpenCellInBox(g, 4);
  g.pad.beforeChange = PadFlagsOf(g.board[from]);
  g.selection = {ColOf(to), RowOf(to), ColOf(from), RowOf(from)};
  g.clock = {0, 12, 34};
  return g;
}

// Modes 0 full, 1 selection, 2 cell, 4 clock, 5 finish start, 6 solved banner, 8 clear banner.
const std::vector<int64_t> kModes = {kRepaintFull,       kRepaintSelection,   kRepaintCell,
                                     kRepaintClock,      kRepaintFinishStart, kRepaintSolvedBanner,
                                     kRepaintClearBanner};

// One request through PaintBoard into an off-screen picture of the client area.
void BM_PaintOffScreen(benchmark::State& state) {
  Scene& scene = ReadyScene(state);
  if (!scene.ready) return;
  const int mode = static_cast<int>(state.range(0));
  GameState g = GameForMode(mode);
  const plat::Dc dc =
      plat::CreateMemoryDc(kClientWidth, kClientHeight, static_cast<int>(state.range(1)));
  int64_t n = 0;
  for (auto _ : state) {
    RefreshDuplicateFlags(g);
    PaintBoard(g, scene.ui, dc, static_cast<RepaintMode>(mode));
    if (++n % 64 == 0) DropDrawnRecords();
  }
  DropDrawnRecords();
  plat::DeleteMemoryDc(dc);
}
BENCHMARK(BM_PaintOffScreen)
    ->ArgsProduct({kModes, {1, 2}})
    ->ArgNames({"mode", "zoom"})
    ->Unit(benchmark::kMicrosecond);

// One request as the game sends it: the paint message to the shown main window, drawn into its
// framebuffer, then the desktop widget repainted from it before the message returns. Heights in
// device pixels: zoom 1, zoom 2, and a window filling a 4K screen's height.
void BM_PaintOnScreen(benchmark::State& state) {
  Scene& scene = ReadyScene(state);
  if (!scene.ready) return;
  const int mode = static_cast<int>(state.range(0));
  GameState g = GameForMode(mode);
  const plat::Handle window = ShownWindow(scene, g, static_cast<int>(state.range(1)));
  int64_t n = 0;
  for (auto _ : state) {
    // The clock shows a time it has not shown before, as every second in play.
    if (mode == kRepaintClock)
      g.clock = {static_cast<int32_t>(n / 3600 % 100), static_cast<int32_t>(n / 60 % 60),
                 static_cast<int32_t>(n % 60)};
    plat::SendMessage(window, plat::kMsgPaint, 0, static_cast<uint32_t>(mode));
    if (++n % 64 == 0) DropDrawnRecords();
  }
  DropDrawnRecords();
  scene.shown = nullptr;
}
BENCHMARK(BM_PaintOnScreen)
    ->ArgsProduct({{kRepaintFull, kRepaintSelection, kRepaintClock}, {294, 588, 2100}})
    ->ArgNames({"mode", "height"})
    ->Unit(benchmark::kMicrosecond);

// The whole finishing sweep on the shown main window: finish start, 193 selection repaints and
// the solved banner, each a paint message served before the next step.
void BM_FinishSweep(benchmark::State& state) {
  Scene& scene = ReadyScene(state);
  if (!scene.ready) return;
  GameState g = bench::SolvedGame();
  g.settings.language = kLanguageEnglish;
  const plat::Handle window = ShownWindow(scene, g, 294 * static_cast<int>(state.range(0)));
  int64_t requests = 0;
  g.screen.repaint = [window, &requests](int mode) {
    ++requests;
    plat::SendMessage(window, plat::kMsgPaint, 0, static_cast<uint32_t>(mode));
  };
  for (auto _ : state) {
    PlayFinishSweep(g);
    DropDrawnRecords();
  }
  state.counters["repaints"] =
      benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kAvgIterations);
  scene.shown = nullptr;
}
BENCHMARK(BM_FinishSweep)->ArgName("zoom")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A skin preview as the Skins dialog first shows it, drawn for its size in device pixels: 52 wide
// at zoom 1, 364 in a dialog on a 4K screen's height.
void BM_SkinPreview(benchmark::State& state) {
  Scene& scene = ReadyScene(state);
  if (!scene.ready) return;
  const int width = static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(SkinPreview(scene.ui.fonts, 1, width, width * 4 / 3));
    DropDrawnRecords();
  }
}
BENCHMARK(BM_SkinPreview)->ArgName("width")->Arg(52)->Arg(364)->Unit(benchmark::kMillisecond);

// What a screen reader is told after a repaint: the items built from the game, handed to the
// platform, which compares them with the list before. The clock differs each time, as it does
// every second in play.
void BM_DescribeForScreenReader(benchmark::State& state) {
  Scene& scene = ReadyScene(state);
  if (!scene.ready) return;
  GameState g = GameForMode(kRepaintFull);
  const plat::Handle window = ShownWindow(scene, g, 294);
  scene.shown = nullptr;
  for (auto _ : state) {
    g.clock.seconds = (g.clock.seconds + 1) % 60;
    plat::SetAccessibleItems(window, AccessibleItemsOf(g));
  }
  plat::testing::ProcessEvents();
}
BENCHMARK(BM_DescribeForScreenReader)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kw
