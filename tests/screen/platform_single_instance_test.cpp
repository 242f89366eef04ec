// Finding a running copy by window class and title.
#include "tests/screen/platform_fixture.h"

namespace plat_test {
namespace {

class SingleInstanceTest : public PlatformTest {};

TEST_F(SingleInstanceTest, RunningWindowIsFoundByClassAndTitleUntilItIsDestroyed) {
  const std::string cls = "SingleInstanceClass";
  const std::string title = "Single instance / test";
  EXPECT_EQ(plat::FindWindow(cls, title), plat::kNone);
  plat::RegisterWindowClass({cls, &RecordingProc, 0});
  const plat::Handle w = plat::CreateMainWindow(cls, title);
  ASSERT_NE(w, plat::kNone);
  const plat::Handle found = plat::FindWindow(cls, title);
  EXPECT_NE(found, plat::kNone);
  EXPECT_EQ(plat::FindWindow(cls, "Another title"), plat::kNone);
  EXPECT_EQ(plat::FindWindow("AnotherClass", title), plat::kNone);
  plat::SetForegroundWindow(found);
  plat::testing::ProcessEvents();
  plat::DestroyWindow(w);
  plat::testing::ProcessEvents();
  EXPECT_EQ(plat::FindWindow(cls, title), plat::kNone);
  // A new copy starts where the old one left its socket.
  const plat::Handle again = plat::CreateMainWindow(cls, title);
  ASSERT_NE(again, plat::kNone);
  EXPECT_NE(plat::FindWindow(cls, title), plat::kNone);
  plat::DestroyWindow(again);
}

}  // namespace
}  // namespace plat_test
