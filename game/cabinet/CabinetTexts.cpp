/*
 * Supplies the cabinet's own messages as fresh strings, so text already on a label keeps its
 * language until it is fetched again.
 */
#include "game/cabinet/CabinetTexts.hpp"

#include "game/common/GsData.hpp"

namespace cabinet_texts {
namespace {

// Any mode but 0 gives English. The result refers to one of the arguments, which the callers keep
// alive as statics.
const std::string& Pick(const std::string& en, const std::string& zh) {
  return GsData::LanguageMode != 0 ? en : zh;
}

}  // namespace

// English in both languages: the mode is not consulted.
std::string PleaseBet() { return "Please Bet OR Start!"; }

std::string NotEnoughCoins() {
  static const std::string en = "Gold coins are not enough!", zh = "金幣不足！";
  return Pick(en, zh);
}

std::string RewardText() {
  static const std::string en = "Get Free Chips !\n\n+ 500 Points", zh = "補點成功!\n\n+ 500 點";
  return Pick(en, zh);
}

std::string RewardOk() {
  static const std::string en = "OK", zh = "確認";
  return Pick(en, zh);
}

std::string NoVideo() {
  static const std::string en = "Sorry！No Ad Video. \n\nPlease try again later!",
                           zh = "目前無廣告!!\n\n並請開啟手機網路！";
  return Pick(en, zh);
}

}  // namespace cabinet_texts
