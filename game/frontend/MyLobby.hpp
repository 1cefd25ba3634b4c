#pragma once
// The lobby: balance, the two machines, free coins, the policy and store pages, quit. Credits
// rewarded videos that end while it is on screen, once a free-coins button has been pressed.
#include <string>

#include "engine/object.hpp"
#include "engine/ui.hpp"

class Cs_MsgTip;

class MyLobby : public eng::Component {
 public:
  eng::Ref<eng::Label> Txt_MyCoins;
  eng::ObjectRef MsgTip;
  eng::Ref<Cs_MsgTip> Cs_Tip;

  void Awake() override;
  void Start() override;
  void Update() override {
    Check_Ads_Coins();
    OpenWhenFilesAreHere();
    HandleBack();
  }

  void BTN_PlayPinBall_01();
  void BTN_PlayPinBall_02();
  void BTN_FreeCoins();
  void BTN_Policy();
  void BTN_MoreGame();
  void BTN_Credits();
  void BTN_QUIT();
  void No_UseZorUzed021() {}
  void No_UseZorUzed022() {}
  void No_UseZorUzed023() {}
  void No_UseZorUzed024() {}

  void Check_Ads_Coins();

  static constexpr const char* kMachine16 = "Prefabs/PinBallGame/PinBallGame_16";
  static constexpr const char* kMachine15 = "Prefabs/PinBallGame/PinBallGame_15";

  int adsMode() const { return Ads_mode; }

 private:
  void ShowCoins();
  void CreditReward();
  void ShowTip(const std::string& text);
  void OpenMachine(const char* templatePath);
  void OpenWhenFilesAreHere();
  void HandleBack();

  [[maybe_unused]] int No_a = 0, No_b = 0, No_c = 0, No_d = 0;
  int Ads_mode = 0;  ///< which video source goes first when both are ready: 0 mediation
  const char* waitingFor_ = nullptr;  ///< the machine chosen before its files came (a page)
};
