#include "game/frontend/MyLobby.hpp"

#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/registry.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"
#include "game/common/AdChoice.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/Cs_MsgTip.hpp"
#include "game/common/GsData.hpp"
#include "game/common/PrefKeys.hpp"
#include "game/common/Reward.hpp"
#include "game/common/Stored.hpp"
#include "game/frontend/LinkSettings.hpp"

ENG_COMPONENT(MyLobby, eng::Field("Txt_MyCoins", &MyLobby::Txt_MyCoins).required(),
              eng::Field("MsgTip", &MyLobby::MsgTip).required(),
              eng::Field("Cs_Tip", &MyLobby::Cs_Tip).required(),
              eng::Method("BTN_PlayPinBall_01", &MyLobby::BTN_PlayPinBall_01),
              eng::Method("BTN_PlayPinBall_02", &MyLobby::BTN_PlayPinBall_02),
              eng::Method("BTN_FreeCoins", &MyLobby::BTN_FreeCoins),
              eng::Method("BTN_Policy", &MyLobby::BTN_Policy),
              eng::Method("BTN_MoreGame", &MyLobby::BTN_MoreGame),
              eng::Method("BTN_Credits", &MyLobby::BTN_Credits),
              eng::Method("BTN_QUIT", &MyLobby::BTN_QUIT),
              eng::Method("No_UseZorUzed021", &MyLobby::No_UseZorUzed021),
              eng::Method("No_UseZorUzed022", &MyLobby::No_UseZorUzed022),
              eng::Method("No_UseZorUzed023", &MyLobby::No_UseZorUzed023),
              eng::Method("No_UseZorUzed024", &MyLobby::No_UseZorUzed024));

void MyLobby::Start() {
  eng::Resources::FetchLaterFiles();  // the machines' files, in a page: on their way now
  ShowCoins();
  // Read when the lobby opens: a broken settings file is said at once, not at the first press.
  frontend::LinkSettings::Get();
  if (eng::Prefs::HasKey(PrefKeys::AdsCnt)) {
    GsData::Ads_Cnt = eng::Prefs::GetInt(PrefKeys::AdsCnt);
    eng::DebugInfo("Ads_cnt:" + std::to_string(GsData::Ads_Cnt));
  } else {
    stored::StoreAdsCount();
  }
}

void MyLobby::ShowCoins() {
  Txt_MyCoins->text = std::to_string(GsData::MyCoins);
}

void MyLobby::Check_Ads_Coins() {
  if (Ads::Ads_mode != "Coins" || !reward::TakeFinished()) return;
  CreditReward();
  ShowCoins();
}

void MyLobby::CreditReward() {
  reward::Credit();
  ShowTip("+ 500 \n\n$：" + std::to_string(GsData::MyCoins));
}

void MyLobby::ShowTip(const std::string& text) {
  MsgTip->SetActive(true);
  Cs_Tip->SetText(text, "", "", "OK", "Nothing");
}

void MyLobby::BTN_FreeCoins() {
  if (!ad_choice::ShowRewarded(Ads_mode))
    ShowTip(GsData::LanguageMode == 1 ? "Sorry！No Ad Video. \n\nPlease try again later!"
                                      : "目前無廣告!!\n\n並請開啟手機網路！");
  Ads::Ads_mode = "Coins";
}

void MyLobby::OpenMachine(const char* templatePath) {
  // In a page the machines' files come after the lobby: a machine chosen before they are here
  // waits for them with the page's progress bar, rather than open with files missing.
  if (eng::Resources::LaterFilesState() != eng::LaterFiles::Here) {
    waitingFor_ = templatePath;
    eng::Resources::FetchLaterFiles();
    eng::Resources::ShowLaterProgress(true);
    return;
  }
  // A machine that cannot be built would leave an empty screen: the lobby stays instead.
  try {
    eng::World::Instantiate(templatePath);
  } catch (const eng::TemplateError& e) {
    eng::LogError(std::string("LOBBY: cannot open the machine: ") + e.what());
    return;
  }
  AdInfo::BannerCmd = "Hide";
  eng::World::Destroy(&gameObject());
}

void MyLobby::OpenWhenFilesAreHere() {
  if (!waitingFor_) return;
  eng::LaterFiles state = eng::Resources::LaterFilesState();
  if (state != eng::LaterFiles::Here && state != eng::LaterFiles::Failed) return;
  const char* templatePath = waitingFor_;
  waitingFor_ = nullptr;
  eng::Resources::ShowLaterProgress(false);
  if (state == eng::LaterFiles::Here) {
    OpenMachine(templatePath);
    return;
  }
  // The next press of a play button fetches them again.
  ShowTip(GsData::LanguageMode == 1
              ? "The machine could not be loaded.\n\nPlease check the network and try again!"
              : "機台載入失敗！\n\n請開啟手機網路後再試一次！");
}

void MyLobby::BTN_PlayPinBall_01() { OpenMachine(kMachine16); }
void MyLobby::BTN_PlayPinBall_02() { OpenMachine(kMachine15); }

void MyLobby::BTN_Policy() { frontend::OpenWebAddress(frontend::LinkSettings::Get().policy, "policy"); }
void MyLobby::BTN_MoreGame() { frontend::OpenWebAddress(frontend::LinkSettings::Get().store, "store"); }
// The licences of what the game is built with, a page the game carries (no address to set).
void MyLobby::BTN_Credits() { eng::Platform::OpenCredits(); }
void MyLobby::BTN_QUIT() { eng::Platform::Quit(); }
