#pragma once
// The panel's buttons and Back (included by PlayBall.hpp after the launcher, the only part it
// calls). None looks at the play state.
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/app.hpp"
#include "game/cabinet/CabinetSounds.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/GsData.hpp"
#include "game/common/Stored.hpp"
#include "game/common/States.hpp"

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

// Departs from the rules on purpose: Exit in the middle of a play would forfeit the stake
// without a word, so the player is asked first, in the dialog. At rest Exit leaves at once.
template <class Traits>
void PlayBall<Traits>::AskBeforeLeaving() {
  Cs_Tip->Ask(Cs_Cues->LeaveQuestion(TotalBet), Cs_Cues->StayCaption(), Cs_Cues->LeaveCaption(),
              [this] { LeaveForLobby(); });
}

// Back (Escape, the phone's back gesture) is Exit; in an open pay table it closes the table
// (an open message dialog answers its own Back with NO).
template <class Traits>
void PlayBall<Traits>::HandleBack() {
  using Key = eng::Input::Key;
  eng::ObjectRef& table = GsData::LanguageMode != 0 ? PayTableUI_En : PayTableUI;
  if (table->activeInHierarchy()) {
    if (eng::Input::GetKeyDownInModal(Key::Escape) && !Tip->activeInHierarchy()) BTN_PayTableUI();
    return;
  }
  if (eng::Input::GetKeyDown(Key::Escape)) BTN_Exit();
}
