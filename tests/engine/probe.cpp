/*
 * Registers Probe's fields and click method under the names templates use, and holds the one
 * journal shared by every Probe.
 */
#include "tests/engine/probe.hpp"

#include "engine/registry.hpp"

std::vector<std::string>& Probe::Journal() {
  static std::vector<std::string> j;
  return j;
}

ENG_COMPONENT(Probe, eng::Field("label", &Probe::label), eng::Field("partner", &Probe::partner),
              eng::Field("count", &Probe::count), eng::Field("tint", &Probe::tint),
              eng::Field("spot", &Probe::spot), eng::Field("source", &Probe::source),
              eng::Method("BTN_Hit", &Probe::BTN_Hit));
