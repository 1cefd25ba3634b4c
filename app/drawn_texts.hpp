#pragma once
// The autoplay bot's reader of the screen: every text a label shows must come from the run's
// language file (a key's text, its "{name}" slots filled with numbers) or be a number, so a
// sentence written into the code instead of the language files shows up as a fault of the run.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace app {

class DrawnTexts {
 public:
  /// Reads the language file the run speaks (the language manager's, once there is one).
  void Check();
  /// One line per text that is in no language file, in the order first seen. None when the
  /// run's language file lacked a text the game asked for: then the file is to blame, and the
  /// game has said so already (hostile files are judged elsewhere).
  std::vector<std::string> faults() const;
  /// The texts of `language` as the labels show them, slots left in (for tests).
  static std::vector<std::string> Texts(const std::string& language);
  /// Whether `text` is made of `texts` (slots standing for numbers) and numbers alone.
  static bool ComposedOf(const std::string& text, const std::vector<std::string>& texts);

 private:
  std::string language_;
  std::vector<std::string> texts_;
  std::set<std::string> seen_;
  std::vector<std::string> faults_;
};

}  // namespace app
