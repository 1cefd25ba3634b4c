#pragma once
// Texts the cabinet writes itself, chosen by GsData::LanguageMode at the point of use
// (1 English, 0 Traditional Chinese).
#include <string>

namespace cabinet_texts {

std::string PleaseBet();
std::string NotEnoughCoins();
std::string RewardText();
std::string RewardOk();
std::string NoVideo();

}  // namespace cabinet_texts
