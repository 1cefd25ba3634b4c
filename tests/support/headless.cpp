#include "tests/support/headless.hpp"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace testing_support {
namespace {

// One SDL start per test process; every test gets a fresh world on top of it.
struct EngineEnvironment : ::testing::Environment {
  void SetUp() override {
    eng::SetLogQuiet(true);
    eng::AppOptions o;
    o.headless = true;
    o.seed = 1;
    o.language = "en";
    // Never the player's own file: a test run must not read, move aside or save over it.
    o.prefsPath = StartPrefs();
    ASSERT_TRUE(eng::App::Init(o));
  }
  void TearDown() override {
    eng::App::Shutdown();
    std::filesystem::remove(StartPrefs());
  }
  static std::string StartPrefs() {
    return (std::filesystem::temp_directory_path() /
            ("pachinko-test-" + std::to_string(::getpid()) + "-start.json"))
        .string();
  }
};

[[maybe_unused]] auto* const g_env = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace

void HeadlessTest::SetUp() {
  eng::World::Reset();
  eng::Random::Seed(1);
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // A parameterised test's name carries "/" and its number: one file name all the same.
  std::string name = info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  prefsPath = (std::filesystem::temp_directory_path() /
               ("pachinko-test-" + std::to_string(::getpid()) + "-" + name + ".json"))
                  .string();
  std::filesystem::remove(prefsPath);
  eng::Prefs::Open(prefsPath);
}

void HeadlessTest::TearDown() {
  eng::World::Reset();
  std::filesystem::remove(prefsPath);
  std::filesystem::remove(prefsPath + ".corrupt");
}

void HeadlessTest::Frames(int n) {
  for (int i = 0; i < n; ++i) eng::App::Frame();
}

bool HeadlessTest::Click(const std::string& name) {
  bool ok = eng::ClickObject(name);
  Frames(1);
  return ok;
}

}  // namespace testing_support
