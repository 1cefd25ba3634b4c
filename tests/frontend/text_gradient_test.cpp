// The text gradient's colours, on hand-made meshes and on a real label.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/world.hpp"
#include "game/frontend/TextGradient.hpp"
#include "tests/support/headless.hpp"

namespace {

// Checks how vertex colours follow height, from the bottom colour at the lowest vertex to the top
// colour at the highest. Hand-made meshes come from Column, one vertex per height with the same
// colour and UV, so a difference afterwards is the gradient's doing; the last test feeds a real
// label's mesh through the same call.
std::vector<eng::UiVertex> Column(std::initializer_list<float> heights) {
  std::vector<eng::UiVertex> v;
  for (float y : heights) v.push_back({{0, y}, {0.2f, 0.4f, 0.6f, 0.1f}, {0.5f, 0.5f}});
  return v;
}

Color32 Of(const eng::UiVertex& v) { return Color32::From(v.color); }

TEST(TextGradient, DefaultsRunFromOpaqueBlackToOpaqueWhite) {
  TextGradient g;
  // The heights are out of order, so the range must be found by search. For 20 the fraction is (20
  // - 10) / (30 - 10) = 0.5, and half of 255 is 127.5.
  auto mesh = Column({10, 30, 20});
  g.ModifyMesh(mesh);
  EXPECT_EQ(Of(mesh[0]), (Color32{0, 0, 0, 255}));        // bottom
  EXPECT_EQ(Of(mesh[1]), (Color32{255, 255, 255, 255}));  // top
  EXPECT_EQ(Of(mesh[2]), (Color32{127, 127, 127, 255}));  // halfway: 127.5 truncated
}

TEST(TextGradient, EveryChannelBlendsAlphaIncludedAndTruncates) {
  TextGradient g;
  g.bottomColor = {200, 0, 10, 0};
  g.topColor = {0, 200, 11, 255};
  EXPECT_EQ(g.ColorAt(0.0f), g.bottomColor);
  EXPECT_EQ(g.ColorAt(1.0f), g.topColor);
  // Red is 200 * 0.75 = 150 and green 200 * 0.25 = 50.
  EXPECT_EQ(g.ColorAt(0.25f), (Color32{150, 50, 10, 63}));  // 10.25 -> 10, 63.75 -> 63
  EXPECT_EQ(g.ColorAt(-3.0f), g.bottomColor);               // clamped
  EXPECT_EQ(g.ColorAt(7.0f), g.topColor);
}

TEST(TextGradient, ReplacesColourButKeepsPositionAndUv) {
  TextGradient g;
  auto mesh = Column({0, 100});
  g.ModifyMesh(mesh);
  EXPECT_EQ(mesh[1].position, (eng::Vec2{0, 100}));
  EXPECT_EQ(mesh[1].uv, (eng::Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(mesh[1].color.a, 1.0f);  // the label's own transparency is gone
}

TEST(TextGradient, EmptyMeshStaysEmptyAndFlatMeshTakesTopColour) {
  TextGradient g;
  std::vector<eng::UiVertex> none;
  g.ModifyMesh(none);
  EXPECT_TRUE(none.empty());
  // Lowest and highest are equal here, so a height fraction would be 0 / 0; such a mesh takes the
  // top colour.
  auto flat = Column({42, 42, 42});
  g.ModifyMesh(flat);
  for (const auto& v : flat) EXPECT_EQ(Of(v), g.topColor);
}

class TextGradientOnLabel : public testing_support::HeadlessTest {};

TEST_F(TextGradientOnLabel, GlyphTopsAndBottomsOfATwoLineLabel) {
  eng::GameObject* o = eng::World::Create("Title");
  o->SetPosition({240, 400, 0});
  auto* label = o->AddComponent<eng::Label>();
  label->text = "AB\nCD";
  label->color = {1, 0, 0, 0.5f};
  auto* g = o->AddComponent<TextGradient>();
  std::vector<eng::UiVertex> mesh = label->BuildMesh();
  // Four glyphs with four vertices each; the line break adds none. Vertex 12 is thus the top-left
  // corner of D, on the second line.
  ASSERT_EQ(mesh.size(), 16u);
  g->ModifyMesh(mesh);
  auto [lo, hi] = std::minmax_element(mesh.begin(), mesh.end(), [](const auto& a, const auto& b) {
    return a.position.y < b.position.y;
  });
  EXPECT_EQ(Of(*hi), g->topColor);
  EXPECT_EQ(Of(*lo), g->bottomColor);
  // Quads are top-left, top-right, bottom-right, bottom-left: the first line sits higher.
  EXPECT_GT(mesh[0].color.r, mesh[12].color.r);
  for (const auto& v : mesh) EXPECT_EQ(v.color.a, 1.0f);
}

}  // namespace
