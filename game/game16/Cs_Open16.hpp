#pragma once
// Machine 16's music and lights: a random track, the attract show on the grid until the first
// play, and the free-light roulette before every play.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/object.hpp"

class Cs_Open16 : public eng::Component {
 public:
  int32_t r1 = 0;
  int32_t r2 = 15;
  int32_t r_cnt = 0;

  void Start() override;
  void Update() override;

  void SetSound();
  void SetFlow_PB(const std::string& GoDo) { OpenFlow_PB = GoDo; }
  void SetOpenStop();
  bool Run_FreeLight(int32_t FreeNum);
  void PlayWinMusic();
  void Open_Init();
  bool Open_PB_S1();
  void Open_All(bool sw);
  void DelayTime_Zero();
  bool DelayTime_Chk(float _time) const;

  const std::string& flow() const { return OpenFlow_PB; }
  eng::AudioSource* music() const { return Sound_Music; }
  eng::AudioSource* effect() const { return Sound_Eft; }

 private:
  std::array<int32_t, 16> DL01_Num{1, 2, 3, 4, 8, 12, 16, 15, 14, 13, 9, 5, 6, 7, 11, 10};
  std::array<float, 16> DL01_Time{};
  std::string OpenFlow_PB = "PB_Sleep";
  eng::AudioSource* Sound_Music = nullptr;
  eng::AudioSource* Sound_Eft = nullptr;
  bool AllLight_sw = false;
  int32_t AllLight_cnt = 5;
  float NowTimer = 0;
  std::vector<std::shared_ptr<eng::AudioClip>> effects_;  // decoded while the machine is open
};
