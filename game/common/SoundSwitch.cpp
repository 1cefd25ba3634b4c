/*
 * Toggles one of two global settings and redraws the button from it. The setting lives in GsData,
 * not here, so after a change made elsewhere the button is right again once Show runs.
 */
#include "game/common/SoundSwitch.hpp"

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "game/common/GsData.hpp"
#include "game/common/Stored.hpp"

ENG_COMPONENT(SoundSwitch, eng::Field("music", &SoundSwitch::music),
              eng::Field("Txt_On", &SoundSwitch::Txt_On).required(),
              eng::Field("Txt_Off", &SoundSwitch::Txt_Off).required(),
              eng::Method("BTN_Toggle", &SoundSwitch::BTN_Toggle));

void SoundSwitch::Awake() {
  // Taken before Start calls Show, which may dim the image.
  if (auto* img = gameObject().GetComponent<eng::Image>()) onColor_ = img->color;
}

// Returns a reference, so BTN_Toggle writes straight into GsData.
bool& SoundSwitch::Off() const { return music ? GsData::IsMusicOff : GsData::IsEffectsOff; }

void SoundSwitch::BTN_Toggle() {
  Off() = !Off();
  stored::ApplySound();
  stored::StoreSound();
  Show();
}

void SoundSwitch::Show() {
  const bool off = Off();
  Txt_On->SetActive(!off);
  Txt_Off->SetActive(off);
  // Dimmed from the saved colour, not the current one, so repeated calls do not darken it further:
  // red 0.8 stays at 0.4.
  if (auto* img = gameObject().GetComponent<eng::Image>())
    img->color = off ? eng::Color{onColor_.r * 0.5f, onColor_.g * 0.5f, onColor_.b * 0.5f, onColor_.a}
                     : onColor_;
}
