// The machines' playfields look like what the balls hit: every collider has a picture that lies
// where the collider is, the lamp board the cabinet art paints is the board's collider, and no
// pin hides among the small lamps above the pockets.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tools/artgen/src/layout.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Machine(int n) {
  std::ifstream in(fs::path(PACHINKO_SOURCE_ROOT) / "assets/Prefabs/PinBallGame" /
                   ("PinBallGame_" + std::to_string(n) + ".json"));
  return json::parse(in);
}

const json* Component(const json& node, const std::string& type) {
  if (!node.contains("components")) return nullptr;
  for (const json& c : node["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

bool HasCollider(const json& node) {
  for (const char* t : {"EdgeCollider", "PolygonCollider", "CircleCollider", "BoxCollider"})
    if (Component(node, t)) return true;
  return false;
}

bool Drawn(const json& node) { return Component(node, "Sprite") || Component(node, "Image"); }

// A bar sprite (its centre, length and angle) laid on one of the edges between the points.
bool AlongAnEdge(const json& look, const json& sprite, const json& points) {
  const double cx = look["position"][0].get<double>(), cy = look["position"][1].get<double>();
  const double len = sprite["size"][0].get<double>(), angle = look.value("angle", 0.0);
  for (size_t i = 0; i + 1 < points.size() + (points.size() > 2 ? 1 : 0); ++i) {
    const json& a = points[i];
    const json& b = points[(i + 1) % points.size()];
    const double ax = a[0].get<double>(), ay = a[1].get<double>();
    const double dx = b[0].get<double>() - ax, dy = b[1].get<double>() - ay;
    // A bar looks the same turned half a turn.
    const double turn = std::remainder(angle - std::atan2(dy, dx) * 180 / M_PI, 180.0);
    if (std::fabs(cx - (ax + dx / 2)) < 0.5 && std::fabs(cy - (ay + dy / 2)) < 0.5 &&
        std::fabs(len - std::hypot(dx, dy)) < 0.5 && std::fabs(turn) < 0.5)
      return true;
  }
  return false;
}

// Colliders whose picture is part of the cabinet background (tools/artgen art_cabinet.cpp): the
// field's outline, the lane, the return channel and the lamp board.
const std::set<std::string> kPaintedByCabinet{"Wall_Left", "Wall_Up",    "Wall_Curve",
                                              "Lane_Top",  "Lane_Outer", "Wall_Down1",
                                              "LampBoard", "LampBoardFrame"};

TEST(FieldArt, EveryColliderHasAPictureAlongIt) {
  for (int m : {15, 16}) {
    SCOPED_TRACE("machine " + std::to_string(m));
    const json root = Machine(m);
    std::map<std::string, const json*> byName;
    for (const json& n : root["children"]) byName[n.value("name", "")] = &n;
    for (const json& n : root["children"]) {
      const std::string name = n.value("name", "");
      if (!HasCollider(n) || Drawn(n) || kPaintedByCabinet.count(name)) continue;
      SCOPED_TRACE(name);
      auto look = byName.find(name + "_Look");
      ASSERT_NE(look, byName.end()) << "a collider nobody sees";
      // The look is a bar laid along the rail, or along the face of a wedge that meets the balls.
      const json* shape = Component(n, "EdgeCollider");
      if (!shape) shape = Component(n, "PolygonCollider");
      ASSERT_NE(shape, nullptr);
      const json& l = *look->second;
      const json* s = Component(l, "Sprite");
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(AlongAnEdge(l, *s, (*shape)["points"])) << "its look lies along none of its edges";
    }
  }
}

TEST(FieldArt, LampBoardColliderIsThePaintedBoard) {
  const json root = Machine(16);
  const json* board = nullptr;
  for (const json& n : root["children"])
    if (n.value("name", "") == "LampBoard") board = &n;
  ASSERT_NE(board, nullptr);
  EXPECT_NEAR((*board)["position"][0].get<double>(), artgen::layout::kBoardCentre.x, 0.01);
  EXPECT_NEAR((*board)["position"][1].get<double>(), artgen::layout::kBoardCentre.y, 0.01);
  const json* poly = Component(*board, "PolygonCollider");
  ASSERT_NE(poly, nullptr);
  const auto outline = artgen::layout::board16Outline();
  ASSERT_EQ((*poly)["points"].size(), outline.size());
  for (size_t i = 0; i < outline.size(); ++i) {
    SCOPED_TRACE("corner " + std::to_string(i));
    EXPECT_NEAR((*poly)["points"][i][0].get<double>(), outline[i].x, 0.01);
    EXPECT_NEAR((*poly)["points"][i][1].get<double>(), outline[i].y, 0.01);
  }
}

TEST(FieldArt, NoPinSitsAmongTheSmallLamps) {
  // The cabinet art draws each small lamp's socket with a radius of about 10.5.
  constexpr double kSocket = 11, kPin = 4;
  for (int m : {15, 16}) {
    SCOPED_TRACE("machine " + std::to_string(m));
    const json root = Machine(m);
    for (const json& n : root["children"]) {
      if (!Component(n, "CircleCollider")) continue;
      const double y = n["position"][1].get<double>();
      EXPECT_GT(y - kPin, artgen::layout::kSmallLampY + kSocket)
          << n.value("name", "") << " at x " << n["position"][0].get<double>();
    }
  }
}

}  // namespace
