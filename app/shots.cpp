/*
 * Turns the picture options into a target and an interval once, then decides after each frame, or
 * on a named request, whether a PNG is written.
 */
#include "app/shots.hpp"

#include <cstdio>
#include <filesystem>

#include "engine/render.hpp"

namespace app {

Shots Shots::From(const Options& o, long long defaultEvery) {
  Shots s;
  s.target = o.screenshot;
  s.folder = o.ScreenshotFolder();
  if (s.folder) {
    s.every = o.every.value_or(defaultEvery);
    std::filesystem::create_directories(s.target);
  }
  return s;
}

void Shots::AfterFrame(long long frame, bool last) const {
  if (target.empty()) return;
  // Testing `every` > 0 first keeps 0 out of the remainder; with 60, frames 60 and 120 are taken.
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
