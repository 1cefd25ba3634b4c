#pragma once
// Machine 15 built from its real template in a headless world, with helpers that drive a play
// through the real controller, launcher and ball bodies.
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "game/cabinet/Lamps.hpp"
#include "game/game15/Cs_PlayBall15.hpp"
#include "tests/support/headless.hpp"

namespace m15test {

class Machine15Test : public testing_support::HeadlessTest {
 protected:
  using S = MachineStatics<Machine15>;

  void SetUp() override;
  /// Creates the machine and runs its first frame.
  void CreateMachine();

  /// One press and release of the fire button in consecutive frames (the weakest launch).
  void TapFire();
  /// Plays a whole play whose ball i ends in pocket pockets[i] (15 entries, 1 ... 15): each
  /// ball is launched through the fire button, held out of the field until the controller has
  /// readied the next one, then put into its pocket, which it meets through the ball body's
  /// real collision handler. Returns once the play has settled (PlayState::AdsShow).
  void PlayInto(const std::vector<int>& pockets);
  /// Pockets for a play that lights exactly `lamps` (balls spread over them in turn).
  static std::vector<int> BallsFor(const std::vector<int>& lamps);

  eng::Color BoardColor(int lamp) const { return lamps::GetColor(S::Link_Light[lamp - 1]); }
  bool BoardShown(int lamp) const { return lamps::Shown(S::Link_Light[lamp - 1]); }
  std::string WinText() const { return pb->Txt_MyWin ? pb->Txt_MyWin->text : "<no label>"; }
  /// Runs frames until the state is `state`; false if it is not reached in `seconds`.
  bool RunToState(PlayState state, float seconds);

  eng::GameObject* machine = nullptr;
  Cs_PlayBall15* pb = nullptr;
};

}  // namespace m15test
