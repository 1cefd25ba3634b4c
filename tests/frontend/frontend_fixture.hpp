#pragma once
// A headless world with the run-wide state of a fresh start and an assets folder of the test's
// own: the real assets, except that the machine templates are small stand-ins (so the lobby
// can be tested before, and apart from, the machines) and extra files can be written.
#include <string>

#include "tests/support/game_doubles.hpp"
#include "tests/support/headless.hpp"

namespace frontend_testing {

class FrontendTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Writes a file under the test assets folder ("Texts/Probe.txt").
  void WriteAsset(const std::string& relative, const std::string& content);
  /// Text of the label on the named object (active or not), or "<none>".
  static std::string LabelText(const std::string& object);
  static std::string AssetsRoot();
};

}  // namespace frontend_testing
