#pragma once
// A component that records its callbacks, for the engine tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "engine/resources.hpp"
#include "tests/support/headless.hpp"

struct Probe : eng::Component {
  static std::vector<std::string>& Journal();
  std::string label = "probe";
  eng::ObjectRef partner;
  int count = 0;
  eng::Color tint;
  eng::Vec3 spot;
  eng::TemplateRef source;
  std::function<void(eng::GameObject&)> onCollision;
  std::vector<std::string> hits;

  void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("Fixed"); }
  void OnDestroy() override { Note("Destroy"); }
  void OnEnable() override { Note("Enable"); }
  void OnDisable() override { Note("Disable"); }
  void OnPointerDown() override { Note("Down"); }
  void OnPointerUp() override { Note("Up"); }
  void OnPointerExit() override { Note("Exit"); }
  void OnCollisionEnter(eng::GameObject& other) override {
    // Recorded before the hook runs, so a hook that reads hits already finds this collision.
    hits.push_back(other.name());
    if (onCollision) onCollision(other);
  }
  void BTN_Hit() { Note("Click"); }
};

/// Headless engine with the engine tests' own assets folder.
class EngineTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    saved_ = eng::Resources::Root();
    eng::Resources::SetRoot(ENGINE_TEST_ASSETS);
    // The journal is static and outlives a test; without this, entries of an earlier test would
    // show up here.
    Probe::Journal().clear();
  }
  // The base teardown runs while the test root is still set; the saved root returns after it.
  void TearDown() override {
    HeadlessTest::TearDown();
    eng::Resources::SetRoot(saved_);
  }
  std::string saved_;
};

/// The engine tests' world, pointed at an assets folder of the test's own.
class TempAssetsTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Writes a file under the folder ("Prefabs/A.json").
  void Write(const std::string& relative, const std::string& bytes);
  /// Makes the file `bytes` long: past its end, a hole of zeros that costs no disk.
  void Resize(const std::string& relative, uintmax_t bytes);
  std::filesystem::path root_;
};
