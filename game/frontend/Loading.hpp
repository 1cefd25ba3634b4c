#pragma once
// The first screen of the run: restores the balance, fixes the screen and the language, gives
// the start-up advertisement its window while a label blinks, then asks for the banner and
// hands over to the lobby.
#include <string>

#include "engine/object.hpp"
#include "engine/ui.hpp"

class Loading : public eng::Component {
 public:
  eng::Ref<eng::Label> Txt_Load;
  int Tcnt = 0;
  float NowTimers = 0;
  bool Isshow = false;
  std::string Pa = "ad_01";

  void Start() override;
  void Update() override;
  void No_UseZorUzed02_A() {}
  void No_UseZorUzed02_B() {}

  /// Ticks after which the start-up advertisement's window closes, and after which an
  /// advertisement that never reports its end is given up.
  static constexpr int kAdWindowTicks = 16;
  static constexpr int kGiveUpTicks = 100;
  static constexpr float kBlinkSeconds = 0.31f;
  static constexpr const char* kLobby = "Prefabs/GameMenu";

 private:
  void RestoreCoins();
  void FixScreen();
  void ChooseLanguage();
  void Blink();
  void StepAdvertisement();
  void Finish();
  bool finished_ = false;
};
