#include "game/common/LoadWord.hpp"

#include <set>

#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "game/common/LanguageMar.hpp"
#include "game/common/LanguageText.hpp"

ENG_COMPONENT(LoadWord, eng::Field("keyWord", &LoadWord::keyWord).required());

namespace {

// A missing text shows on every screen that uses the key; one line per key is enough.
void WarnOnce(const std::string& key, const std::string& line) {
  static std::set<std::string> warned;
  if (warned.insert(key).second) eng::LogWarning(line);
}

}  // namespace

// A label hidden when its screen is built (a cue, a dialog's caption) is drawn in the frame it is
// shown, before its Start: its word is set at creation, so no first frame shows the template's.
// A label made before the language manager exists tries again at its Start, which alone warns.
void LoadWord::Awake() { Apply(false); }
void LoadWord::Start() { Apply(true); }

void LoadWord::Apply(bool warn) {
  auto* label = gameObject().GetComponent<eng::Label>();
  if (!label) {
    if (warn) eng::LogWarning("TEXT: LoadWord on '" + gameObject().name() + "' has no label");
    return;
  }
  LanguageMar* mar = LanguageMar::Instance();
  // A screen built without the start scene (the simulator, a scene run on its own) has no
  // language manager: that is one fact, not a missing text for every key.
  if (!mar) {
    if (warn) WarnOnce("", "TEXT: no language manager; labels keep their own texts");
    return;
  }
  std::optional<std::string> text = mar->GetTest(keyWord);
  if (!text) {
    if (warn) LanguageMar::NoteMissedKey();
    if (warn)
      WarnOnce(keyWord, "TEXT: no text for key '" + keyWord + "'; the label keeps its own text");
    return;
  }
  label->text = language::ExpandLineBreaks(*text);
}
