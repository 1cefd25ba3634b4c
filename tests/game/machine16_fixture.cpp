/*
 * Drives machine 16 from test code through its own handlers and static fields. OpenMachine comes
 * first, because the other helpers work through the machine and controller it sets; a play must
 * then be started before balls can be launched. The controller's statics outlive a machine, so
 * they are reset both before and after a test.
 */
#include "tests/game/machine16_fixture.hpp"

#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "game/game16/Cs_Ball16.hpp"

void Machine16Test::SetUp() {
  HeadlessTest::SetUp();
  testing_support::ResetRunState();
  GsData::LanguageMode = 1;
  M::ResetStatics();
  eng::Audio::SetPaused(false);
}

void Machine16Test::TearDown() {
  // A test may have pointed this at a local object, which is gone by now.
  Ads::MyMediationAds = nullptr;
  M::ResetStatics();
  HeadlessTest::TearDown();
}

void Machine16Test::OpenMachine() {
  machine = eng::World::Instantiate("Prefabs/PinBallGame/PinBallGame_16");
  ctl = machine->GetComponent<Cs_PlayBall16>();
  ASSERT_NE(ctl, nullptr);
  Frames(1);
}

void Machine16Test::StartAndWaitForPlay() {
  ctl->BTN_Start();
  ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 5));
}

void Machine16Test::FireWithPower(float power) {
  ctl->BTN_Fire_Down();
  // Set after the press and with no frame before the release, so the launch uses exactly this
  // power.
  ctl->FirePower = power;
  ctl->DoBTN_Fire();
  ctl->BTN_FIRE_SW = false;
}

void Machine16Test::LaunchAllOutOfField(bool inARow) {
  for (int i = 0; i < 16; ++i) {
    // A launch leaves PlayState::Play, so the next ball has to wait for its return.
    ASSERT_TRUE(RunUntil([] { return M::Play_Pa == PlayState::Play; }, 10)) << "ball " << i;
    FireWithPower(20);
    auto* ball = ctl->JS_Ball[i];
    ball->gameObject().GetComponent<eng::Rigidbody>()->SetFrozen(true);
    for (eng::Collider* c : ball->gameObject().GetComponents<eng::Collider>())
      c->SetColliderEnabled(false);
    if (inARow) ball->gameObject().SetPosition({20 + 27.25f * static_cast<float>(i), 270, 4});
    // 99 is outside the lamp numbers 1 to 16.
    ball->IsWallDown = 99;
    Frames(1);
  }
}

void Machine16Test::Light(std::initializer_list<int> lampNumbers) {
  for (int n : lampNumbers) M::Link_LightSw[n - 1] = 1;
}

std::string Machine16Test::Text(const std::string& labelObject) {
  eng::GameObject* o = machine->FindInTree(labelObject);
  auto* l = o ? o->GetComponent<eng::Label>() : nullptr;
  // A missing label yields a text that names it, so a failed comparison shows the cause.
  return l ? l->text : "<no label " + labelObject + ">";
}
