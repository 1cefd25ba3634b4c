#pragma once
// Texts the cabinet writes itself, from the language files (assets/Texts), in the run's
// language (GsData::LanguageMode) at the point of use.
#include <string>

namespace cabinet_texts {

std::string PleaseBet();
std::string NotEnoughCoins();
std::string RewardText();
std::string RewardOk();
/// The dialog's OK, which the rules write in English in both languages.
std::string Ok();
std::string NoVideo();
/// A pocket's count of the balls it holds ("×5").
std::string PocketBalls(int balls);

}  // namespace cabinet_texts
