#pragma once
// The message panel: one text and up to three buttons. The caller activates the panel's object,
// then fills it with SetText in the same frame; any button closes it. In the mode "ShowAD" the
// OK button also counts confirmations and every third asks for an interstitial. A question
// (Ask) runs its answer after OK; Back (Escape, the phone's back) answers NO.
#include <functional>
#include <string>

#include "engine/object.hpp"
#include "engine/ui.hpp"

class Cs_MsgTip : public eng::Component {
 public:
  eng::Ref<eng::Label> Tx_Note;
  eng::Ref<eng::Label> Tx_NoteLeft;
  eng::Ref<eng::Label> Tx_GO;
  eng::Ref<eng::Label> Tx_OK;
  eng::Ref<eng::Label> Tx_NO;
  eng::ObjectRef Btn_GO;
  eng::ObjectRef Btn_OK;
  eng::ObjectRef Btn_NO;
  std::string Go_Mode;

  /// An empty caption hides its button.
  void SetText(const std::string& ShowWord, const std::string& no, const std::string& go,
               const std::string& ok, const std::string& go_Mode);
  /// Shows the panel with a question: NO (`no`) leaves things as they are, OK (`yes`) closes
  /// the panel and then runs `onYes`. A later SetText drops the question.
  void Ask(const std::string& question, const std::string& no, const std::string& yes,
           std::function<void()> onYes);
  void CloseMsgTip();
  void MyBTN_NO();
  void MyBTN_GO();
  void MyBTN_OK();

  void Update() override;

  static constexpr const char* kAskMode = "Ask";

 private:
  void AskForInterstitial();

  std::function<void()> onYes_;
};
