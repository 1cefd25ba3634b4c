/*
 * Each text is looked up by its key on every call and no copy is kept here, so a string the caller
 * stores does not follow a later language change.
 */
#include "game/cabinet/CabinetTexts.hpp"

#include <string>

#include "game/common/LanguageMar.hpp"
#include "game/common/LanguageText.hpp"

namespace cabinet_texts {

std::string PleaseBet() { return LanguageMar::Word("Tip_PleaseBet"); }
std::string NotEnoughCoins() { return LanguageMar::Word("Tip_NotEnoughCoins"); }
std::string RewardText() { return LanguageMar::Word("Tip_Reward"); }
std::string RewardOk() { return LanguageMar::Word("Tip_RewardOk"); }
std::string Ok() { return LanguageMar::Word("Tip_Ok"); }
std::string NoVideo() { return LanguageMar::Word("Tip_NoVideo"); }
std::string PocketBalls(int balls) {
  // Only the count is made here; the wording around it comes from the language file.
  return language::Fill(LanguageMar::Word("Machine_PocketBalls"), "balls", std::to_string(balls));
}

}  // namespace cabinet_texts
