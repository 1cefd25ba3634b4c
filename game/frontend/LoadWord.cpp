/*
 * Swaps a label's own text for the localised text of its key when the component starts. The shared
 * LanguageMar must have loaded its file by then; without it, each key counts as missing.
 */
#include "game/frontend/LoadWord.hpp"

#include <set>

#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "game/frontend/LanguageMar.hpp"
#include "game/frontend/LanguageText.hpp"

ENG_COMPONENT(LoadWord, eng::Field("keyWord", &LoadWord::keyWord));

namespace {

// A missing text shows on every screen that uses the key; one line per key is enough.
void WarnOnce(const std::string& key) {
  static std::set<std::string> warned;
  if (warned.insert(key).second)
    eng::LogWarning("TEXT: no text for key '" + key + "'; the label keeps its own text");
}

}  // namespace

void LoadWord::Start() {
  auto* label = gameObject().GetComponent<eng::Label>();
  if (!label) {
    eng::LogWarning("TEXT: LoadWord on '" + gameObject().name() + "' has no label");
    return;
  }
  LanguageMar* mar = LanguageMar::Instance();
  std::optional<std::string> text = mar ? mar->GetTest(keyWord) : std::nullopt;
  // A key stored with an empty text is not missing: it passes this check and blanks the label.
  if (!text) return WarnOnce(keyWord);
  label->text = frontend::ExpandLineBreaks(*text);
}
