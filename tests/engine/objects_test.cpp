// Objects, components, templates and the frame order.
#include <gtest/gtest.h>

#include "engine/registry.hpp"
#include "engine/routine.hpp"
#include "tests/engine/probe.hpp"

#include <functional>
#include <thread>

using eng::World;

namespace {

// Exercises object life from template to destruction, plus routines, the main-thread queue, seeded
// random numbers and pausing. Most tests build objects in World, advance it with Frames or
// Seconds, then compare state, handles or the journal that Probe components share. Journal entries
// read "label:event", and Only picks out one label's events in order, so callback order can be
// checked per object. A label must therefore be set before the events a test wants to find under
// it.
std::vector<std::string> Only(const std::string& label) {
  std::vector<std::string> out;
  // Searching from position 0 can match only at the start, and the colon keeps "leaf" from
  // matching a longer label. "leaf:Awake" gives "Awake".
  for (auto& e : Probe::Journal())
    if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
  return out;
}

TEST_F(EngineTest, TemplateWiresFieldsAndNestsTemplates) {
  eng::GameObject* root = World::Instantiate("Prefabs/Wired");
  auto* probe = root->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "root");
  EXPECT_EQ(probe->count, 3);
  EXPECT_FLOAT_EQ(probe->tint.r, 1.0f);
  EXPECT_NEAR(probe->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(probe->spot, (eng::Vec3{1, 2, 3}));
  ASSERT_TRUE(probe->partner);
  EXPECT_EQ(probe->partner->name(), "Leaf");  // found inside the tree although inactive
  EXPECT_EQ(probe->partner->position(), (eng::Vec3{115, 205, 1}));
  eng::GameObject* inc = root->FindInTree("Inc");
  ASSERT_NE(inc, nullptr);
  EXPECT_EQ(inc->GetComponent<Probe>()->label, "included");
  EXPECT_EQ(inc->position(), (eng::Vec3{100, 250, 0}));
  // Awake for every component once the tree is wired, inactive ones included.
  EXPECT_EQ(Only("leaf"), (std::vector<std::string>{"Awake"}));
}

TEST_F(EngineTest, CallbackOrderAndInactiveObjects) {
  World::Instantiate("Prefabs/Wired");
  Frames(2);
  auto root = Only("root");
  ASSERT_GE(root.size(), 4u);
  EXPECT_EQ(root[0], "Awake");
  EXPECT_EQ(root[1], "Start");
  // A frame of 1/60 s holds one or two fixed steps of 0.01 s, always before Update.
  EXPECT_EQ(root[2], "Fixed");
  // The first 0.0167 s covers one fixed step and leaves 0.0067 s; the second frame raises that to
  // 0.0233 s, enough for two more.
  EXPECT_EQ(std::count(root.begin(), root.end(), "Update"), 2);
  EXPECT_EQ(std::count(root.begin(), root.end(), "Fixed"), 3);  // 2/60 s = 3.33 steps
  EXPECT_EQ(Only("leaf"), (std::vector<std::string>{"Awake"}));  // parent inactive: nothing
  // Leaf's own flag is on; an inactive Middle above it holds it back. Switching Middle on is
  // enough to enable Leaf, and Awake is not repeated.
  World::FindAll("Middle")[0]->SetActive(true);
  Frames(1);
  auto leaf = Only("leaf");
  ASSERT_GE(leaf.size(), 3u);
  EXPECT_EQ(leaf[1], "Enable");
  EXPECT_EQ(leaf[2], "Start");
}

TEST_F(EngineTest, DestructionIsDeferredAndHandlesEmpty) {
  eng::GameObject* root = World::Instantiate("Prefabs/Wired");
  eng::ObjectRef handle(root);
  eng::ObjectRef child(root->FindInTree("Leaf"));
  // After the second frame only these handles may be asked about the objects; the raw root pointer
  // no longer points to a live one.
  eng::Ref<Probe> probe(root->GetComponent<Probe>());
  Frames(1);
  World::Destroy(root);
  EXPECT_TRUE(handle);  // still there until the end of the frame
  EXPECT_EQ(World::Find("Root"), nullptr);  // but no longer found
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(child);  // children go with their parent
  EXPECT_FALSE(probe);
  // Leaf was never active here, yet it hears Destroy, just as it heard Awake.
  EXPECT_EQ(Only("leaf").back(), "Destroy");
  EXPECT_EQ(World::ObjectCount(), 0u);
}

TEST_F(EngineTest, DestroyInsideUpdateRunsOnDestroyAfterUpdates) {
  struct Killer : eng::Component {
    eng::ObjectRef victim;
    void Update() override {
      Probe::Journal().push_back("killer:Update");
      World::Destroy(victim);
    }
  };
  eng::GameObject* a = World::Create("A");
  eng::GameObject* b = World::Create("B");
  b->AddComponent<Probe>()->label = "b";
  a->AddComponent<Killer>()->victim = b;
  // Drops anything logged while the objects were set up, so the searches below see this frame
  // alone.
  Probe::Journal().clear();
  Frames(1);
  auto& j = Probe::Journal();
  auto upd = std::find(j.begin(), j.end(), "b:Update");
  auto des = std::find(j.begin(), j.end(), "b:Destroy");
  // Must come first: with no Destroy entry, des would be end() and the comparison below could
  // pass. A missing Update needs no such check, since upd would then be end() and not less than
  // des.
  ASSERT_NE(des, j.end());
  EXPECT_LT(upd, des);  // B still got its Update of that frame
}

TEST_F(EngineTest, BrokenTemplatesNameFileObjectAndField) {
  struct Case {
    const char* path;
    const char* fragment;
  };
  const Case cases[] = {
      {"Prefabs/BadType", "Prefabs/BadType: object 'Lamp' component 'NoSuchThing': unknown component type"},
      {"Prefabs/BadField", "object 'Lamp' component 'Probe' field 'colour': unknown field"},
      {"Prefabs/BadRef", "field 'partner': names no object 'Nobody'"},
      {"Prefabs/BadHandler", "has no handler 'BTN_Nope'"},
      {"Prefabs/Missing", "no template 'Prefabs/Missing'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      World::Instantiate(c.path);
      // Reached only if Instantiate returns, so a template that loads without an error fails the
      // test.
      ADD_FAILURE() << "accepted";
    } catch (const eng::TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
    EXPECT_EQ(World::ObjectCount(), 0u);  // nothing half-built is left behind
  }
}

TEST_F(EngineTest, CopyKeepsNameWorldPlaceAndActiveFlag) {
  eng::GameObject* root = World::Instantiate("Prefabs/Wired");
  eng::GameObject* leaf = root->FindInTree("Leaf");
  // The new name differs from the template's, so the copy can get it only from the live object.
  leaf->SetName("Renamed");
  eng::GameObject* copy = World::Instantiate(*leaf);
  EXPECT_EQ(copy->name(), "Renamed");
  EXPECT_EQ(copy->position(), leaf->position());
  EXPECT_EQ(copy->parent(), leaf->parent());
  EXPECT_EQ(copy->GetComponent<Probe>()->label, "leaf");
  eng::GameObject* holder = World::Create("Holder");
  holder->SetLocalPosition({50, 50, 0});
  // With true the object keeps its world place and its local one is recomputed: (115, 205, 1) less
  // the holder's (50, 50, 0) is (65, 155, 1).
  copy->SetParent(holder, true);
  EXPECT_EQ(copy->position(), leaf->position());
  EXPECT_EQ(copy->localPosition(), (eng::Vec3{65, 155, 1}));

  // The flag the original has now, not the one its template gave it, either way round.
  eng::GameObject* fresh = World::Instantiate("Prefabs/Wired");
  struct Case {
    const char* name;
    bool active;  // the template says the opposite
  };
  for (Case c : {Case{"Middle", true}, Case{"Leaf", false}}) {
    eng::GameObject* original = fresh->FindInTree(c.name);
    ASSERT_NE(original, nullptr) << c.name;
    // If the flag already had the wanted value, a copy that went back to the template would pass
    // unnoticed.
    ASSERT_NE(original->activeSelf(), c.active) << c.name;
    original->SetActive(c.active);
    EXPECT_EQ(World::Instantiate(*original)->activeSelf(), c.active) << c.name;
  }
}

// Notes the time at about 0, 0.5 and 1 s after its start, then waits once more before ending. The
// vector is held by pointer and must outlive the routine.
eng::Routine Ticker(std::vector<float>* out) {
  for (int i = 0; i < 3; ++i) {
    out->push_back(eng::Time::time());
    co_await eng::WaitForSeconds{0.5f};
  }
}

TEST_F(EngineTest, RoutinesWaitGameTimeAndEndWithTheirObject) {
  eng::GameObject* o = World::Create("Timer");
  auto* p = o->AddComponent<Probe>();
  std::vector<float> ticks;
  p->StartRoutine(Ticker(&ticks));
  Seconds(2);
  ASSERT_EQ(ticks.size(), 3u);
  // A wait ends on a frame, not between two, so it may be off by up to one frame of 1/60 s.
  EXPECT_NEAR(ticks[1] - ticks[0], 0.5f, 1.0f / 60 + 1e-4);
  EXPECT_NEAR(ticks[2] - ticks[1], 0.5f, 1.0f / 60 + 1e-4);
  std::vector<float> more;
  p->StartRoutine(Ticker(&more));
  // No frame runs between start and Destroy, and the object is gone long before the first 0.5 s
  // wait is over.
  World::Destroy(o);
  Seconds(2);
  EXPECT_EQ(more.size(), 1u);  // the first stretch ran, the rest died with the object
}

// Exists to claim the name "Probe", which another type already holds.
struct Impostor : eng::Component {};

// A call the engine's contract forbids stops a debug build right at the call, instead of
// leaving a hierarchy loop, a routine that never runs or a template type chosen by link order.
TEST_F(EngineTest, ForbiddenCallsAssertInDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserts are compiled out of this build";
#else
  // In this style the child process runs the test again from its start up to the death check,
  // instead of carrying on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  eng::GameObject* outer = World::Create("Outer");
  eng::GameObject* inner = World::Create("Inner", outer);
  std::vector<float> ticks;
  struct Case {
    const char* name;
    std::function<void()> call;
    // A pattern looked for in the child's stderr. "p != this" is the text of the failed assert,
    // the same for the object itself and for a descendant.
    const char* message;
  };
  const Case cases[] = {
      {"parent is itself", [&] { outer->SetParent(outer, false); }, "p != this"},
      {"parent is a descendant", [&] { outer->SetParent(inner, false); }, "p != this"},
      {"routine without an object",
       [&] {
         // Made on the stack instead of by AddComponent, so there is no object whose end could
         // stop the routine.
         Probe loose;
         loose.StartRoutine(Ticker(&ticks));
       },
       "belongs to no object"},
      {"type name taken", [] { eng::RegisterComponent<Impostor>("Probe"); }, "registered twice"},
      {"type registered again", [] { eng::RegisterComponent<Probe>("ProbeAgain"); },
       "registered twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The call runs in a child process, so no case changes the objects or registrations the next
    // one sees.
    EXPECT_DEATH(c.call(), c.message);
  }
#endif
}

TEST_F(EngineTest, MainThreadQueueRunsWorkFromOtherThreadsInOrder) {
  std::vector<int> seen;
  std::thread worker([&] {
    // i is copied because the work runs after the loop has ended. seen needs no lock, as only the
    // main thread touches it.
    for (int i = 0; i < 100; ++i) World::RunOnMainThread([&seen, i] { seen.push_back(i); });
  });
  // Once joined, all 100 items are queued, so the single frame below has to run every one.
  worker.join();
  EXPECT_TRUE(seen.empty());  // nothing runs off the main thread
  Frames(1);
  ASSERT_EQ(seen.size(), 100u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(EngineTest, RandomRangeIsHalfOpenAndSeeded) {
  eng::Random::Seed(42);
  std::vector<int> a;
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    int v = eng::Random::Range(10, 15);
    ASSERT_GE(v, 10);
    ASSERT_LT(v, 15);
    sawMin |= v == 10;
    // 14 is the largest value allowed, as 15 is excluded. Missing one of five values in 2000 draws
    // is practically impossible.
    sawMax |= v == 14;
    if (i < 20) a.push_back(v);
  }
  EXPECT_TRUE(sawMin && sawMax);
  // An empty range gives its lower bound.
  EXPECT_EQ(eng::Random::Range(3, 3), 3);
  // Seeding again must restart the sequence, however many numbers were drawn since.
  eng::Random::Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(eng::Random::Range(10, 15), a[i]);
}

TEST_F(EngineTest, PausedWorldStopsTimeButRunsMainThreadWork) {
  World::Create("X")->AddComponent<Probe>()->label = "x";
  Frames(1);
  float t = eng::Time::time();
  eng::Platform::SimulateAppState(false);
  bool ran = false;
  World::RunOnMainThread([&] { ran = true; });
  // Clears what the running frame wrote, so an empty journal means the five paused frames called
  // nothing.
  Probe::Journal().clear();
  Frames(5);
  // Exact equality is meant: a paused clock may not creep at all.
  EXPECT_EQ(eng::Time::time(), t);
  EXPECT_TRUE(Probe::Journal().empty());
  EXPECT_TRUE(ran);
  eng::Platform::SimulateAppState(true);
  Frames(1);
  EXPECT_GT(eng::Time::time(), t);
}

}  // namespace
