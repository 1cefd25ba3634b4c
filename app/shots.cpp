/*
 * Turns the screenshot options into a target, a folder flag and an interval, then writes pictures
 * by them. Read settles all three once; AfterFrame picks frames by number and Named by label. With
 * an empty target neither writes anything.
 */
#include "app/shots.hpp"

#include <cstdio>
#include <filesystem>

#include "engine/render.hpp"

namespace app {

std::optional<Shots> Shots::Read(const CommandLine& cl, bool alwaysFolder,
                                 long long defaultEvery) {
  Shots s;
  s.target = cl.Value("--screenshot");
  // The match is exact and needs a name before the suffix: a.png is a file, a.PNG a folder.
  bool isFile = s.target.size() > 4 && s.target.substr(s.target.size() - 4) == ".png";
  s.folder = !s.target.empty() && (alwaysFolder || !isFile);
  if (cl.Has("--every")) {
    // A missing or non-numeric count becomes 0 and is refused below.
    s.every = cl.Number("--every", 0);
    if (s.every <= 0) {
      std::fprintf(stderr, "pachinko: --every needs a positive number of frames\n");
      return std::nullopt;
    }
    if (!s.folder) {
      std::fprintf(stderr, "pachinko: --every K needs --screenshot DIR (a folder to write into)\n");
      return std::nullopt;
    }
  } else if (s.folder) {
    s.every = defaultEvery;
  }
  if (s.folder) std::filesystem::create_directories(s.target);
  return s;
}

void Shots::AfterFrame(long long frame, bool last) const {
  if (target.empty()) return;
  // Testing every first keeps the modulo from dividing by zero.
  if (folder && every > 0 && frame % every == 0) {
    char name[64];
    std::snprintf(name, sizeof name, "/frame-%06lld.png", frame);
    eng::Renderer::Screenshot(target + name);
  } else if (!folder && last) {
    eng::Renderer::Screenshot(target);
  }
}

void Shots::Named(const std::string& name) const {
  if (folder) eng::Renderer::Screenshot(target + "/" + name + ".png");
}

}  // namespace app
