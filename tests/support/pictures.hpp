#pragma once
// For the picture tests a person looks at (disabled, run by hand): the game speaking one
// language, and frames saved under $PACHINKO_SHOTS (or the temp folder's cue-shots).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"
#include "game/common/GsData.hpp"
#include "game/common/LanguageMar.hpp"

namespace testing_support {

/// The game in `lang` ("en" or "zh-TW"), as the lobby leaves it, with its language manager.
inline void SpeakLanguage(const std::string& lang) {
  eng::Platform::SetLanguageOverride(lang);
  GsData::LanguageMode = lang == "en" ? 1 : 0;
  eng::World::Create("Language")->AddComponent<LanguageMar>();
}

/// Back to the system's language.
inline void StopSpeaking() { eng::Platform::SetLanguageOverride(""); }

/// Draws the current frame and saves it as `name`.png; false when it cannot be written.
inline bool SavePicture(const std::string& name) {
  const char* dir = std::getenv("PACHINKO_SHOTS");
  std::string d = dir ? dir : (std::filesystem::temp_directory_path() / "cue-shots").string();
  std::filesystem::create_directories(d);
  eng::Renderer::DrawFrame();
  return eng::Renderer::Screenshot(d + "/" + name + ".png");
}

}  // namespace testing_support
