/*
 * Runs the message panel with up to three buttons, used either as a plain notice or as a question
 * with an action on yes. SetText fills the panel and sets its mode, and Ask builds on it by adding
 * the action. The mode decides what the OK button does besides closing: count towards an
 * interstitial, or run the action.
 */
#include "game/common/Cs_MsgTip.hpp"

#include <utility>

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/GsData.hpp"
#include "game/common/Stored.hpp"
#include "game/common/States.hpp"

namespace {

// An empty caption means the button is not offered; its label keeps the old text, unseen.
void ShowCaption(eng::Ref<eng::Label>& label, eng::ObjectRef& button, const std::string& text) {
  if (text.empty()) {
    button->SetActive(false);
    return;
  }
  label->text = text;
  button->SetActive(true);
}

}  // namespace

void Cs_MsgTip::SetText(const std::string& ShowWord, const std::string& no,
                        const std::string& go, const std::string& ok,
                        const std::string& go_Mode) {
  Tx_Note->text = ShowWord;
  Tx_NoteLeft->text = "";
  ShowCaption(Tx_GO, Btn_GO, go);
  ShowCaption(Tx_NO, Btn_NO, no);
  ShowCaption(Tx_OK, Btn_OK, ok);
  Go_Mode = go_Mode;
  // A new text cancels the action of an earlier question, so its yes cannot answer this one.
  onYes_ = nullptr;
}

void Cs_MsgTip::Ask(const std::string& question, const std::string& no, const std::string& yes,
                    std::function<void()> onYes) {
  gameObject().SetActive(true);
  SetText(question, no, "", yes, kAskMode);
  // Set after SetText, which would otherwise wipe it.
  onYes_ = std::move(onYes);
}

void Cs_MsgTip::Update() {
  if (eng::Input::GetKeyDownInModal(eng::Input::Key::Escape)) MyBTN_NO();
}

void Cs_MsgTip::CloseMsgTip() { gameObject().SetActive(false); }

void Cs_MsgTip::MyBTN_NO() {
  onYes_ = nullptr;
  CloseMsgTip();
}

void Cs_MsgTip::MyBTN_GO() { CloseMsgTip(); }

void Cs_MsgTip::MyBTN_OK() {
  if (Go_Mode == "ShowAD") {
    // "Add one; above 2, ask and start again", tested before the addition: the counter comes
    // from the stored file and may hold the largest 32-bit value.
    if (GsData::Ads_Cnt >= 2) {
      AskForInterstitial();
      GsData::Ads_Cnt = 0;
    } else {
      GsData::Ads_Cnt += 1;
    }
    // Saved after either branch, so the count carries over to a later run.
    stored::StoreAdsCount();
  }
  CloseMsgTip();
  // The answer may leave the screen the panel belongs to: it runs last, and once.
  if (Go_Mode == kAskMode && onYes_) std::exchange(onYes_, nullptr)();
}

// The turn passes to the other network only when the network whose turn it is serves.
void Cs_MsgTip::AskForInterstitial() {
  // With both ready, mode 0 means mediation's turn and 1 the network's. If only the network is
  // ready in mode 0, it serves and the mode stays 0, so mediation keeps its turn. With neither
  // ready nothing happens.
  bool mediation = Ads::MediationInterstitialLoaded();
  bool network = AdInfo::IsAdInterstitial == board::kYes;
  if (mediation && GsData::Ads_mode == 0) {
    Ads::ShowMediationInterstitial();
    GsData::Ads_mode = 1;
  } else if (network && GsData::Ads_mode == 1) {
    AdInfo::IsAdInterstitial = board::kShow;
    GsData::Ads_mode = 0;
  } else if (network) {
    AdInfo::IsAdInterstitial = board::kShow;
  } else if (mediation) {
    Ads::ShowMediationInterstitial();
  }
}

ENG_COMPONENT(Cs_MsgTip, eng::Field("Tx_Note", &Cs_MsgTip::Tx_Note).required(),
              eng::Field("Tx_NoteLeft", &Cs_MsgTip::Tx_NoteLeft).required(),
              eng::Field("Tx_GO", &Cs_MsgTip::Tx_GO).required(),
              eng::Field("Tx_OK", &Cs_MsgTip::Tx_OK).required(),
              eng::Field("Tx_NO", &Cs_MsgTip::Tx_NO).required(),
              eng::Field("Btn_GO", &Cs_MsgTip::Btn_GO).required(),
              eng::Field("Btn_OK", &Cs_MsgTip::Btn_OK).required(),
              eng::Field("Btn_NO", &Cs_MsgTip::Btn_NO).required(),
              eng::Field("Go_Mode", &Cs_MsgTip::Go_Mode),
              eng::Method("MyBTN_OK", &Cs_MsgTip::MyBTN_OK),
              eng::Method("MyBTN_GO", &Cs_MsgTip::MyBTN_GO),
              eng::Method("MyBTN_NO", &Cs_MsgTip::MyBTN_NO));
