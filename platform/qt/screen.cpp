// The screen queries: the emulated handheld screen, unless a test asks for another.
#include <optional>

#include "platform/platform.h"

namespace plat {
namespace {

struct ScreenReport {
  std::optional<Size> rawFrameBuffer;
  Size metrics{kScreenWidth, kScreenHeight};
} screen;

}  // namespace

std::optional<Size> QueryRawFrameBuffer() {
  return screen.rawFrameBuffer;
}

Size GetScreenMetrics() {
  return screen.metrics;
}

void EmulateScreen(std::optional<Size> rawFrameBuffer, Size metrics) {
  screen = {rawFrameBuffer, metrics};
}

}  // namespace plat
