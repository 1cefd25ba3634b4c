// The window system's focus and background events: which pause the game, and which reach the
// app-state listeners (the ads' app-open flow listens there).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/app.hpp"
#include "engine/world.hpp"
#include "tests/support/headless.hpp"
#include "tests/support/window_events.hpp"

namespace {

using namespace testing_support;

class AppStateTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    listener_ = eng::Platform::AddAppStateListener([this](bool fg) { heard.push_back(fg); });
  }
  void TearDown() override {
    eng::Platform::RemoveAppStateListener(listener_);
    HeadlessTest::TearDown();
  }
  /// Whether game time moves over a few frames.
  bool TimeRuns() {
    float t = eng::Time::time();
    Frames(3);
    return eng::Time::time() > t;
  }
  std::vector<bool> heard;
  int listener_ = 0;
};

TEST_F(AppStateTest, FocusPausesTheGameOnlyTheBackgroundIsAnAppStateChange) {
  struct Case {
    const char* what;
    std::function<void()> away, back;
    bool appState;
  };
  const Case cases[] = {
      {"another window takes the focus", [] { PushWindowEvent(WindowChange::FocusLost); },
       [] { PushWindowEvent(WindowChange::FocusGained); }, false},
      {"minimised and restored", [] { PushWindowEvent(WindowChange::Minimized); },
       [] { PushWindowEvent(WindowChange::Restored); }, true},
      {"the phone's background and foreground", [] { PushAppWillEnterBackground(); },
       [] { PushAppDidEnterForeground(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard.clear();
    ASSERT_TRUE(TimeRuns());
    c.away();
    Frames(1);
    EXPECT_TRUE(eng::World::paused());
    EXPECT_FALSE(TimeRuns());
    EXPECT_EQ(heard, c.appState ? std::vector<bool>{false} : std::vector<bool>{});
    c.back();
    Frames(1);
    EXPECT_FALSE(eng::World::paused());
    EXPECT_TRUE(TimeRuns());
    EXPECT_EQ(heard, c.appState ? (std::vector<bool>{false, true}) : std::vector<bool>{});
  }
}

TEST_F(AppStateTest, MinimisingWhileUnfocusedResumesOnlyWithTheFocusBack) {
  // What an X11 desktop sends when the window is minimised from its title bar and restored.
  for (WindowChange e : {WindowChange::Hidden, WindowChange::Minimized, WindowChange::FocusLost,
                         WindowChange::Restored, WindowChange::Shown})
    PushWindowEvent(e);
  Frames(1);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));  // once each way
  EXPECT_FALSE(TimeRuns());  // still no focus
  PushWindowEvent(WindowChange::FocusGained);
  Frames(1);
  EXPECT_TRUE(TimeRuns());
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AppStateTest, TheWindowManagerTakingTheWindowOverAtStartIsNoTripToTheBackground) {
  // A re-parenting window manager hides and shows the new window once, without minimising it.
  for (WindowChange e : {WindowChange::Shown, WindowChange::Hidden, WindowChange::Shown,
                         WindowChange::FocusGained})
    PushWindowEvent(e);
  Frames(1);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(TimeRuns());
}

}  // namespace
