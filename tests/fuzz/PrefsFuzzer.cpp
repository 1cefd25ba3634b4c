// libFuzzer target for the stored preferences: arbitrary bytes as the stored file, the most
// hostile input the game reads (anything may have written it). Besides "no crash, no abort, no
// stack overflow", it checks what the player relies on: a file the store cannot take is kept
// aside byte for byte before anything replaces it, and the next save always works and reads
// back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace fs = std::filesystem;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

fs::path g_dir;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every broken input is warned about; errors (a save that failed) still show.
  eng::SetLogConsoleLevel(eng::LogLevel::Error);
  g_dir = fs::temp_directory_path() / ("pachinko-prefs-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(g_dir);
  fs::create_directories(g_dir);
  std::atexit([] { fs::remove_all(g_dir); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path file = g_dir / "prefs.json", copy = g_dir / "prefs.json.corrupt";
  const std::string input(reinterpret_cast<const char*>(data), size);
  fs::remove(copy);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << input;

  eng::Prefs::Open(file.string());
  eng::Prefs::SetInt("ZorUzed02_Credit", 1234);
  Require(eng::Prefs::Save());
  // Nothing lost: the stored file was the store's own shape, or it is kept as it was.
  if (fs::exists(copy)) Require(ReadAll(copy) == input);
  else Require(eng::Prefs::GetInt("ZorUzed02_Credit") == 1234);

  eng::LogCapture log;
  eng::Prefs::Open(file.string());
  Require(eng::Prefs::GetInt("ZorUzed02_Credit") == 1234);
  for (const eng::LogLine& l : log.Lines()) Require(l.level == eng::LogLevel::Info);
  return 0;
}
