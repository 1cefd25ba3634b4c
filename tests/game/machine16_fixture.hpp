#pragma once
// Machine 16 from its real template in the headless engine, with fresh run-wide state.
#include <initializer_list>
#include <string>

#include "game/game16/Cs_PlayBall16.hpp"
#include "tests/support/game_doubles.hpp"
#include "tests/support/headless.hpp"

using testing_support::FakeMediation;

class Machine16Test : public testing_support::HeadlessTest {
 protected:
  using M = Cs_PlayBall16;
  void SetUp() override;
  void TearDown() override;
  /// Creates the machine and runs its first frame.
  void OpenMachine();
  /// Start, then frames until the roulette has handed over to PlayState::Play.
  void StartAndWaitForPlay();
  /// Releases the fire button with this power already built, as the launcher would.
  void FireWithPower(float power);
  /// Launches all 16 balls, each taken out of the field as it leaves the launcher (frozen,
  /// collider off, marked as resting on another ball), so only the lamps a test lights decide
  /// the play. `inARow` also stands them side by side above the pockets, as if settled there.
  void LaunchAllOutOfField(bool inARow = false);
  /// Marks lamps as lit by balls, as the ball bodies do.
  void Light(std::initializer_list<int> lampNumbers);
  std::string Text(const std::string& labelObject);
  eng::GameObject* machine = nullptr;
  Cs_PlayBall16* ctl = nullptr;
};
