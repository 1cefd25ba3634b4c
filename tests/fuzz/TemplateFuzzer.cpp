// libFuzzer target for the template loader: arbitrary bytes as a template file, built with the
// engine's own components and one that wires every kind of reference. Besides "no crash, no
// abort", it checks the promises the game builds on: the only failure is a TemplateError, its
// message is one line that starts with the loader's prefix, and a failed build leaves nothing
// behind. A template that builds is also copied, as the game copies objects.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"

namespace fs = std::filesystem;

namespace {

// Every reference kind a template can wire: objects, components, other templates.
struct Wiring : eng::Component {
  eng::ObjectRef target;
  eng::Ref<eng::Sprite> sprite;
  eng::TemplateRef source;
  std::vector<eng::ObjectRef> targets;
  std::array<int, 3> numbers{};
  std::vector<eng::Vec2> points;
  eng::Color tint;
};

ENG_COMPONENT(Wiring, eng::Field("target", &Wiring::target), eng::Field("sprite", &Wiring::sprite),
              eng::Field("source", &Wiring::source), eng::Field("targets", &Wiring::targets),
              eng::Field("numbers", &Wiring::numbers), eng::Field("points", &Wiring::points),
              eng::Field("tint", &Wiring::tint));

void Require(bool condition) {
  if (!condition) std::abort();
}

fs::path g_root;

// The real assets (textures, clips) as links, and a folder of the fuzzer's own for its input
// and the templates an input may include or name.
void MakeRoot() {
  g_root = fs::temp_directory_path() / ("pachinko-template-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(g_root);
  fs::create_directories(g_root / "Fuzz");
  for (const auto& e : fs::directory_iterator(eng::Resources::Root()))
    fs::create_directory_symlink(fs::absolute(e.path()), g_root / e.path().filename());
  std::ofstream(g_root / "Fuzz/Leaf.json")
      << R"({"name": "Leaf", "components": [{"type": "Sprite", "color": "#ff000080"}]})";
  std::ofstream(g_root / "Fuzz/Broken.json") << R"({"name": "Broken", "children": [)";
  std::ofstream(g_root / "Fuzz/Loop.json") << R"({"name": "Loop", "children": [{"template": "Fuzz/Loop"}]})";
  eng::Resources::SetRoot(g_root.string());
  std::atexit([] { fs::remove_all(g_root); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Broken inputs make the loader warn (a missing texture, say) at every run; errors still show.
  eng::SetLogConsoleLevel(eng::LogLevel::Error);
  eng::AppOptions o;
  o.headless = true;
  o.seed = 1;
  o.language = "en";
  o.prefsPath = (fs::temp_directory_path() / "pachinko-template-fuzz-prefs.json").string();
  if (!eng::App::Init(o)) std::abort();
  MakeRoot();
  return 0;
}

// A failed build is one line with the loader's prefix and leaves the world as it was.
template <class Build>
eng::GameObject* Attempt(Build build) {
  const std::size_t before = eng::World::ObjectCount();
  try {
    eng::GameObject* made = build();
    Require(made != nullptr);
    return made;
  } catch (const eng::TemplateError& e) {
    const std::string message = e.what();
    Require(message.rfind("TEMPLATE: ", 0) == 0);
    Require(message.find('\n') == std::string::npos);
    Require(eng::World::ObjectCount() == before);
    return nullptr;
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::World::Reset();  // a fresh world, and the input file read afresh
  {
    std::ofstream out(g_root / "Fuzz/Input.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  eng::GameObject* root = Attempt([] { return eng::World::Instantiate("Fuzz/Input"); });
  if (root) Attempt([root] { return eng::World::Instantiate(*root); });
  return 0;
}
