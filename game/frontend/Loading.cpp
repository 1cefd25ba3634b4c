#include "game/frontend/Loading.hpp"

#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/GsData.hpp"
#include "game/common/PrefKeys.hpp"
#include "game/common/Stored.hpp"
#include "game/common/AppOpenAds.hpp"
#include "game/common/SystemLanguage.hpp"
#include "game/common/States.hpp"

ENG_COMPONENT(Loading, eng::Field("Txt_Load", &Loading::Txt_Load).required(),
              eng::Field("Tcnt", &Loading::Tcnt),
              eng::Field("Pa", &Loading::Pa),
              eng::Method("No_UseZorUzed02_A", &Loading::No_UseZorUzed02_A),
              eng::Method("No_UseZorUzed02_B", &Loading::No_UseZorUzed02_B));

namespace {
constexpr int kLowestKeptBalance = 100;
}  // namespace

void Loading::Start() {
  Tcnt = 0;
  Pa = "ad_01";
  RestoreCoins();
  stored::RestoreSound();
  FixScreen();
  ChooseLanguage();
  NowTimers = eng::Time::time();
}

void Loading::RestoreCoins() {
  if (!eng::Prefs::HasKey(PrefKeys::Credit)) {
    stored::StoreCoins();
    return;
  }
  GsData::MyCoins = eng::Prefs::GetInt(PrefKeys::Credit);
  if (GsData::MyCoins < kLowestKeptBalance) {
    GsData::MyCoins = GsData::kFirstStartCoins;
    stored::StoreCoins();
  }
}

void Loading::FixScreen() {
  // A phone shows the game full screen; a desktop keeps a resizable window (F11 toggles).
#if defined(__ANDROID__)
  constexpr bool kFullScreen = true;
#else
  constexpr bool kFullScreen = false;
#endif
  eng::Platform::SetScreen(eng::Screen::kWidth, eng::Screen::kHeight, kFullScreen);
  eng::Platform::SetNeverSleep();
}

void Loading::ChooseLanguage() {
  GsData::LanguageMode = language::UsesChineseTexts(language::DeviceLanguage()) ? 0 : 1;
}

void Loading::Update() {
  Blink();
  StepAdvertisement();
}

void Loading::Blink() {
  float now = eng::Time::time();
  if (!(now > NowTimers + kBlinkSeconds)) return;
  NowTimers = now;
  Isshow = !Isshow;
  Txt_Load->gameObject().SetActive(Isshow);
  ++Tcnt;
}

void Loading::StepAdvertisement() {
  if (Pa == "ad_01") {
    if (AppOpenAds::Available()) {
      AppOpenAds::Show();
      Pa = "ad_02";
      return;
    }
    if (Tcnt < kAdWindowTicks) return;
    if (Ads::MediationInterstitialLoaded()) {
      Ads::ShowMediationInterstitial();
      Pa = "ad_03";
      return;
    }
    Finish();
  } else if (Pa == "ad_02") {
    if (AppOpenAds::ShowStep() > 2 || Tcnt > kGiveUpTicks) Finish();
  } else if (Pa == "ad_03") {
    const std::string& flow = MediationAdsInfo::MediationAds_Flow;
    if (flow == "Interstitial_ShowOk" || flow == "Interstitial_ShowError" || Tcnt > kGiveUpTicks) {
      Pa = "ad_04";
      MediationAdsInfo::MediationAds_Flow = "";
      AdInfo::IsAdInterstitial_Close = "";
      Finish();
    }
  }
}

void Loading::Finish() {
  if (finished_) return;  // the screen hands over exactly once, even if a frame runs late
  finished_ = true;
  AdInfo::BannerCmd = board::kLoad;
  // No catch: a lobby that fails to build ends the run with the loader's error (the frame
  // loop reports it); going on would leave the player an empty screen for good.
  eng::World::Instantiate(kLobby);
  eng::World::Destroy(&gameObject());
}
