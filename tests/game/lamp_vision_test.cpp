// Lamps a colour-blind player can read: every pair of lamp states a player must tell apart
// differs by a mark of a different shape, or by a luminance contrast of at least 3:1, under
// simulated protanopia, deuteranopia and tritanopia, measured on the real pictures tinted as
// the game tints them. The simulation is the published one of Machado, Oliveira and Fernandes
// (2009, severity 1), applied to linear RGB.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render.hpp"
#include "game/cabinet/LampMark.hpp"
#include "game/cabinet/Lamps.hpp"
#include "tests/game/machine16_fixture.hpp"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
struct Vision {
  const char* name;
  Matrix m;
};
const Vision kVisions[] = {
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                     {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
                     {0.004733, 0.691367, 0.303900}}}},
};

double Linear(double s) { return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4); }

// The socket a lamp sits in (the cabinet art's dark well).
constexpr eng::Color kSocket{0.11f, 0.04f, 0.2f, 1};

struct State {
  const char* name;
  eng::Color tint;
};

// Mean relative luminance, as the vision sees it, of a lamp picture tinted `tint` over its
// socket, with the state's mark (if any) over it, across the lamp's own pixels.
double SeenLuminance(const eng::Texture& lamp, eng::Color tint, const std::string& mark,
                     const Matrix& m) {
  std::shared_ptr<eng::Texture> markTex = mark.empty() ? nullptr : eng::Texture::Load(mark);
  double sum = 0;
  int n = 0;
  for (int y = 0; y < lamp.height(); ++y)
    for (int x = 0; x < lamp.width(); ++x) {
      eng::Color p = lamp.GetPixel(x, y);
      if (p.a < 0.5f) continue;
      const double a = p.a * tint.a;
      std::array<double, 3> c{kSocket.r + (p.r * tint.r - kSocket.r) * a,
                              kSocket.g + (p.g * tint.g - kSocket.g) * a,
                              kSocket.b + (p.b * tint.b - kSocket.b) * a};
      if (markTex) {
        eng::Color q = markTex->GetPixel(x * markTex->width() / lamp.width(),
                                         y * markTex->height() / lamp.height());
        c = {c[0] + (q.r - c[0]) * q.a, c[1] + (q.g - c[1]) * q.a, c[2] + (q.b - c[2]) * q.a};
      }
      std::array<double, 3> lin{Linear(c[0]), Linear(c[1]), Linear(c[2])};
      std::array<double, 3> seen{};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) seen[i] += m[i][j] * lin[j];
      sum += 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
      ++n;
    }
  return n ? std::max(0.0, sum / n) : 0;
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The share of pixels where two marks' shapes differ: one covers, the other does not.
double ShapeDifference(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  if (a.empty() || b.empty()) return 1;
  auto ta = eng::Texture::Load(a), tb = eng::Texture::Load(b);
  int differ = 0, covered = 0;
  for (int y = 0; y < ta->height(); ++y)
    for (int x = 0; x < ta->width(); ++x) {
      const bool ia = ta->GetPixel(x, y).a > 0.5f;
      const bool ib = tb->GetPixel(x * tb->width() / ta->width(), y * tb->height() / ta->height()).a > 0.5f;
      if (ia || ib) ++covered;
      if (ia != ib) ++differ;
    }
  return covered ? double(differ) / covered : 0;
}

void CheckStates(const char* what, const std::string& picture, LampMark::Kind kind,
                 const std::vector<State>& states) {
  auto lamp = eng::Texture::Load(picture);
  ASSERT_NE(lamp, nullptr) << picture;
  for (size_t i = 0; i < states.size(); ++i)
    for (size_t j = i + 1; j < states.size(); ++j) {
      const std::string ma = LampMark::MarkFor(kind, states[i].tint);
      const std::string mb = LampMark::MarkFor(kind, states[j].tint);
      const double shape = ShapeDifference(ma, mb);
      for (const Vision& v : kVisions) {
        const double la = SeenLuminance(*lamp, states[i].tint, ma, v.m);
        const double lb = SeenLuminance(*lamp, states[j].tint, mb, v.m);
        const double contrast = Contrast(la, lb);
        std::printf("%s %-12s %-6s (Y %.3f) vs %-6s (Y %.3f): contrast %.2f:1, marks differ in %.0f%% of their pixels\n",
                    what, v.name, states[i].name, la, states[j].name, lb, contrast, 100 * shape);
        EXPECT_TRUE(contrast >= 3.0 || shape >= 0.3)
            << what << " " << states[i].name << " vs " << states[j].name << " under " << v.name
            << ": contrast " << contrast << ", marks differ in " << shape;
      }
    }
}

TEST(LampVision, EveryLitStateReadsWithoutColour) {
  const eng::Color hidden{1, 1, 1, 0};
  CheckStates("board", "Textures/Machine/link16_06", LampMark::Kind::Board,
              {{"off", hidden}, {"lit", lamps::kLit}, {"line", lamps::kLine}, {"next", lamps::kMarked}});
  CheckStates("small", "Textures/Machine/small_lamp", LampMark::Kind::Small,
              {{"off", lamps::kOff}, {"lit", lamps::kLit}, {"free", lamps::kFree}});
}

// The marks are on the real machine's lamps, following their tint.
class LampMarks : public Machine16Test {};

TEST_F(LampMarks, MarksFollowTheLampsOfAPlay) {
  OpenMachine();
  StartAndWaitForPlay();
  LaunchAllOutOfField();
  M::Link_LightSw = {};
  Light({1, 2, 3, 4, 5, 6, 7});  // the first row is a line; 8 is one short of the second
  Frames(2);
  auto markOf = [](const eng::ObjectRef& lamp) { return lamp->GetComponent<LampMark>()->shownMark(); };
  EXPECT_EQ(markOf(M::Link_Light[0]), LampMark::kLineMark);
  EXPECT_EQ(markOf(M::Link_Light[4]), "");  // lit, in no line: the picture alone
  EXPECT_EQ(M::Link_LightSw1[7], 1);
  // The lamp one short blinks: its mark with it.
  bool seenOn = false, seenOff = false;
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    (markOf(M::Link_Light[7]) == LampMark::kNextMark ? seenOn : seenOff) = true;
  }
  EXPECT_TRUE(seenOn && seenOff);
}

}  // namespace
