#include "tests/frontend/frontend_fixture.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "game/common/AppOpenAds.hpp"

namespace fs = std::filesystem;

namespace frontend_testing {
namespace {

constexpr const char* kStub16 = R"({ "name": "Stub_Machine16" })";
constexpr const char* kStub15 = R"({ "name": "Stub_Machine15" })";

// Links every real asset folder and template, and puts stand-ins in place of the machines. The
// folders tests write into (Texts, Prefabs) are real folders of links, so a written file never
// lands in the source tree.
std::string BuildRoot() {
  fs::path real = fs::absolute(eng::Resources::Root());
  fs::path root = fs::temp_directory_path() / ("pachinko-frontend-assets-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Prefabs" / "PinBallGame");
  fs::create_directories(root / "Texts");
  for (const auto& e : fs::directory_iterator(real)) {
    fs::path name = e.path().filename();
    if (name != "Prefabs" && name != "Texts") fs::create_directory_symlink(e.path(), root / name);
  }
  for (const char* folder : {"Prefabs", "Texts"})
    for (const auto& e : fs::directory_iterator(real / folder))
      if (e.path().filename() != "PinBallGame") fs::create_symlink(e.path(), root / folder / e.path().filename());
  std::ofstream(root / "Prefabs/PinBallGame/PinBallGame_16.json") << kStub16;
  std::ofstream(root / "Prefabs/PinBallGame/PinBallGame_15.json") << kStub15;
  return root.string();
}

// The folder lives in the object that removes it, so the two die together at exit.
struct RootCleanup {
  std::string dir;
  ~RootCleanup() {
    if (!dir.empty()) fs::remove_all(dir);
  }
} g_cleanup;

std::string& Root() { return g_cleanup.dir; }

}  // namespace

void FrontendTest::SetUp() {
  if (Root().empty()) Root() = BuildRoot();
  eng::Resources::SetRoot(Root());
  HeadlessTest::SetUp();
  testing_support::ResetRunState();
  eng::Platform::SetLanguageOverride("en");
}

void FrontendTest::TearDown() {
  HeadlessTest::TearDown();
  Ads::MyMediationAds = nullptr;
  AppOpenAds::Detach();
  eng::Platform::SetLanguageOverride("en");
}

void FrontendTest::WriteAsset(const std::string& relative, const std::string& content) {
  fs::path p = fs::path(Root()) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

std::string FrontendTest::LabelText(const std::string& object) {
  for (eng::GameObject* o : eng::World::FindAll(object))
    if (auto* l = o->GetComponent<eng::Label>()) return l->text;
  return "<none>";
}

std::string FrontendTest::AssetsRoot() { return Root(); }

}  // namespace frontend_testing
