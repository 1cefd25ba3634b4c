/*
 * Start puts the component's own texture on the object's sprite, if it has one.
 */
#include "game/game16/Cs_LinkLight.hpp"

#include "engine/registry.hpp"

void Cs_LinkLight::Start() {
  if (auto* s = gameObject().GetComponent<eng::Sprite>()) s->texture = LineLight_Tx;
}

ENG_COMPONENT(Cs_LinkLight, eng::Field("LineLight_Tx", &Cs_LinkLight::LineLight_Tx));
