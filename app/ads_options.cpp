// Reads --ads on|off|flaky from the process command line for the house-ad SDKs, before main()
// runs: the engine's options do not carry it, and the SDKs are made on first use.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ads/sdk/HouseSettings.hpp"

namespace {

std::vector<std::string> ProcessArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::string current;
  for (char c : all) {
    if (c == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  return args;
}

bool ReadAdsMode() {
  std::vector<std::string> args = ProcessArguments();
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--ads" && i + 1 < args.size()) ads::sdk::SetAdsMode(args[i + 1]);
    if (args[i].rfind("--ads=", 0) == 0) ads::sdk::SetAdsMode(args[i].substr(6));
  }
  return true;
}

[[maybe_unused]] const bool g_adsModeRead = ReadAdsMode();

}  // namespace
