#include "game/frontend/MyLobby.hpp"

#include <optional>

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
#include "game/common/LanguageMar.hpp"
#include "game/common/LanguageText.hpp"
#include "game/common/LinkSettings.hpp"
#include "game/common/States.hpp"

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

// The loading screen builds the lobby from its Update, and the lobby is drawn in that frame,
// before its Start: the balance is on the label from the lobby's creation.
void MyLobby::Awake() { ShowCoins(); }

void MyLobby::Start() {
  eng::Resources::FetchLaterFiles();  // the machines' files, in a page: on their way now
  ShowCoins();
  // Read when the lobby opens: a broken settings file is said at once, not at the first press.
  links::LinkSettings::Get();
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
  if (Ads::Ads_mode != board::kCoins || !reward::TakeFinished()) return;
  CreditReward();
  ShowCoins();
}

void MyLobby::CreditReward() {
  reward::Credit();
  ShowTip(language::Fill(LanguageMar::Word("Tip_LobbyReward"), "coins",
                         std::to_string(GsData::MyCoins)));
}

void MyLobby::ShowTip(const std::string& text) {
  MsgTip->SetActive(true);
  Cs_Tip->SetText(text, "", "", LanguageMar::Word("Tip_Ok"), "Nothing");
}

void MyLobby::BTN_FreeCoins() {
  if (!ad_choice::ShowRewarded(Ads_mode))
    ShowTip(LanguageMar::Word("Tip_NoVideo"));
  Ads::Ads_mode = board::kCoins;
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
  AdInfo::BannerCmd = board::kHide;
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
  ShowTip(LanguageMar::Word("Tip_MachineNotLoaded"));
}

void MyLobby::BTN_PlayPinBall_01() { OpenMachine(kMachine16); }
void MyLobby::BTN_PlayPinBall_02() { OpenMachine(kMachine15); }

void MyLobby::BTN_Policy() { links::OpenWebAddress(links::LinkSettings::Get().policy, "policy"); }
void MyLobby::BTN_MoreGame() { links::OpenWebAddress(links::LinkSettings::Get().store, "store"); }
// The licences of what the game is built with, a page the game carries (no address to set).
void MyLobby::BTN_Credits() { eng::Platform::OpenCredits(); }
void MyLobby::BTN_QUIT() { eng::Platform::Quit(LanguageMar::Word("Page_QuitQuestion")); }

// Back (Escape, the phone's back gesture) in the lobby would leave the game: it asks first.
// An open dialog answers its own Back with NO.
void MyLobby::HandleBack() {
  if (!eng::Input::GetKeyDown(eng::Input::Key::Escape)) return;
  // The dialog has asked already: the page does not ask again.
  Cs_Tip->Ask(LanguageMar::Word("Ask_QuitGame"), LanguageMar::Word("Ask_Stay"),
              LanguageMar::Word("Ask_Leave"), [] { eng::Platform::Quit(); });
}
