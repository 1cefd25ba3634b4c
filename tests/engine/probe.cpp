/*
 * Registers the recording component, whose instances share one journal that EngineTest::SetUp
 * empties, and gives each TempAssetsTest a fresh folder as its resource root, removed again in
 * TearDown.
 */
#include "tests/engine/probe.hpp"

#include <unistd.h>

#include <fstream>

#include "engine/registry.hpp"

std::vector<std::string>& Probe::Journal() {
  static std::vector<std::string> j;
  return j;
}

ENG_COMPONENT(Probe, eng::Field("label", &Probe::label), eng::Field("partner", &Probe::partner),
              eng::Field("count", &Probe::count), eng::Field("tint", &Probe::tint),
              eng::Field("spot", &Probe::spot), eng::Field("source", &Probe::source),
              eng::Method("BTN_Hit", &Probe::BTN_Hit));

namespace fs = std::filesystem;

void TempAssetsTest::SetUp() {
  // The base goes first: it saves the root to restore later and sets its own, which would
  // otherwise replace the one set below.
  EngineTest::SetUp();
  // A folder per test: the engine keeps what it loaded by file path for the whole process.
  static int tests = 0;
  root_ = fs::temp_directory_path() /
          ("pachinko-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++tests));
  fs::remove_all(root_);
  fs::create_directories(root_);
  eng::Resources::SetRoot(root_.string());
}

void TempAssetsTest::TearDown() {
  EngineTest::TearDown();
  fs::remove_all(root_);
}

void TempAssetsTest::Write(const std::string& relative, const std::string& bytes) {
  fs::path file = root_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

void TempAssetsTest::Resize(const std::string& relative, uintmax_t bytes) {
  fs::path file = root_ / relative;
  // resize_file fails on a missing file, so an empty one is made first; an existing file keeps its
  // leading bytes, such as a PNG header.
  if (!fs::exists(file)) Write(relative, "");
  fs::resize_file(file, bytes);
}
