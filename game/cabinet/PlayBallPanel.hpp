#pragma once
// The panel's buttons (included by PlayBall.hpp). None looks at the play state.
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/app.hpp"
#include "game/cabinet/CabinetSounds.hpp"
#include "game/common/Ads.hpp"
#include "game/common/Stored.hpp"
#include "game/common/States.hpp"

template <class Traits>
void PlayBall<Traits>::BTN_FreeCoins() {
  if (!ad_choice::ShowRewarded(Ads_mode)) ShowTip(cabinet_texts::NoVideo(), cabinet_texts::Ok());
  Ads::Ads_mode = board::kCoins;
}

template <class Traits>
void PlayBall<Traits>::BTN_Bet() {
  if (Sound_Eft) {
    Sound_Eft->SetClip(cabinet_sounds::kBet);
    Sound_Eft->Play();
  }
  int32_t b = TotalBet + 10;
  if (b >= GsData::MyCoins) return;
  TotalBet = b > GsData::BetMax ? 10 : b;
  Txt_MyBet->text = std::to_string(TotalBet);
}

template <class Traits>
void PlayBall<Traits>::BTN_Sound() {
  GsData::IsSoundOff = !GsData::IsSoundOff;
  ShowSoundButton();
  eng::Audio::SetPaused(GsData::IsSoundOff);
  // Kept with the balance, beside the rules (which keep it for the run only): a player who
  // switched the sound off comes back to a quiet game.
  stored::StoreSound();
}

// The picture follows the switch from the machine's first frame on, not only from its first
// press: the switch outlives the machine that was left with the sound off.
template <class Traits>
void PlayBall<Traits>::ShowSoundButton() {
  if (auto* img = MyBTN_SoundOff->template GetComponent<eng::Image>())
    img->texture = Tx_Sound[GsData::IsSoundOff ? 1 : 0];
}

template <class Traits>
void PlayBall<Traits>::BTN_Exit() {
  SetAuto(false, "Exit");
  if (Playing_) AskBeforeLeaving();
  else LeaveForLobby();
}

template <class Traits>
void PlayBall<Traits>::LeaveForLobby() {
  for (int i = 0; i < kBalls; ++i) {
    if (Ball[i]) eng::World::Destroy(Ball[i]);
    JS_Ball[i] = nullptr;
  }
  if (eng::Resources::Exists("Prefabs/GameMenu", ".json")) {
    // A lobby that fails to build ends the run with its error (the frame loop reports it):
    // carrying on would destroy the machine and leave an empty screen.
    eng::World::Instantiate("Prefabs/GameMenu");
  } else {
    eng::LogWarning("Exit: no lobby template 'Prefabs/GameMenu'; quitting");
    eng::Platform::Quit();
  }
  AdInfo::BannerCmd = board::kShow;
  eng::World::Destroy(&gameObject());
}

template <class Traits>
void PlayBall<Traits>::BTN_PayTable() {
  eng::ObjectRef& panel = GsData::LanguageMode != 0 ? PayTableUI_En : PayTableUI;
  panel->SetActive(true);
}

template <class Traits>
void PlayBall<Traits>::BTN_PayTableUI() {
  eng::ObjectRef& panel = GsData::LanguageMode != 0 ? PayTableUI_En : PayTableUI;
  panel->SetActive(false);
}
