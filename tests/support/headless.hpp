#pragma once
// A headless engine for tests: offscreen video, dummy audio, fixed 1/60 s frames, a fresh
// world, seeded random numbers and a stored-preferences file of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace testing_support {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Runs whole frames of 1/60 s.
  void Frames(int n);
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  /// Runs frames until `done` holds or `maxSeconds` pass; true if it held.
  template <class F>
  bool RunUntil(F done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  /// Presses and releases a named object (through the pointer path) and runs one frame.
  bool Click(const std::string& name);
  std::string prefsPath;
};

}  // namespace testing_support
