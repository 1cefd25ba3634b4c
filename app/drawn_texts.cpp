#include "app/drawn_texts.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/common/LanguageMar.hpp"
#include "game/common/LanguageText.hpp"

namespace app {
namespace {

// What may stand between the language's texts: numbers, their signs and separators, spaces.
bool IsFiller(unsigned char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == ',' || c == '.' || c == ' ' ||
         c == '\n';
}

// Where `piece` matches `text` at `at`: the end of the match, or npos. With `slots`, each
// "{name}" in it stands for a number; without, the piece is taken as it stands (a broken slot
// is shown as written).
size_t MatchAt(const std::string& text, size_t at, const std::string& piece, bool slots) {
  size_t i = at, p = 0;
  while (p < piece.size()) {
    if (slots && piece[p] == '{') {
      size_t close = piece.find('}', p);
      if (close != std::string::npos) {
        size_t digits = i;
        while (digits < text.size() && ((text[digits] >= '0' && text[digits] <= '9') || text[digits] == ','))
          ++digits;
        if (digits == i) return std::string::npos;
        i = digits;
        p = close + 1;
        continue;
      }
    }
    if (i >= text.size() || text[i] != piece[p]) return std::string::npos;
    ++i, ++p;
  }
  return i;
}

}  // namespace

std::vector<std::string> DrawnTexts::Texts(const std::string& language) {
  std::vector<std::string> out;
  eng::FileRead file = eng::Resources::LoadText(language);
  if (!file.bytes) return out;
  for (auto& [key, value] : language::ParseLanguageText(*file.bytes))
    if (!value.empty()) out.push_back(language::ExpandLineBreaks(value));
  // Longest first, so a text that holds a shorter one is taken whole.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return out;
}

bool DrawnTexts::ComposedOf(const std::string& text, const std::vector<std::string>& texts) {
  // Which prefixes of the text are made of the pieces (a small dynamic programme: a text is a
  // few pieces long at most).
  std::vector<bool> reach(text.size() + 1, false);
  reach[0] = true;
  for (size_t at = 0; at < text.size(); ++at) {
    if (!reach[at]) continue;
    if (IsFiller(static_cast<unsigned char>(text[at]))) reach[at + 1] = true;
    for (const auto& piece : texts)
      for (bool slots : {true, false}) {
        size_t end = MatchAt(text, at, piece, slots);
        if (end != std::string::npos) reach[end] = true;
      }
  }
  return reach[text.size()];
}

std::vector<std::string> DrawnTexts::faults() const {
  if (LanguageMar::MissedKeys() > 0) return {};
  return faults_;
}

void DrawnTexts::Check() {
  const LanguageMar* mar = LanguageMar::Instance();
  if (!mar) return;  // before the loading screen has chosen the language, nothing is shown
  if (mar->language != language_) {
    language_ = mar->language;
    texts_ = Texts(language_);
  }
  for (eng::GameObject* obj : eng::World::AllObjects()) {
    if (obj->destroying() || !obj->activeInHierarchy()) continue;
    const auto* label = obj->GetComponent<eng::Label>();
    if (!label || label->text.empty() || !seen_.insert(label->text).second) continue;
    if (!ComposedOf(label->text, texts_))
      faults_.push_back("the label '" + obj->name() + "' shows \"" + eng::EscapeForLog(label->text) +
                        "\", which is in no language file (" + language_ + ")");
  }
}

}  // namespace app
