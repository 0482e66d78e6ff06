/*
 * Checks how a rooftop is picked for a position: which buildings can be stood on, whether a
 * position is captured by one, and which captured building wins. Capture can be judged from a
 * width, a footprint or a model mesh, and gives a pair of flags, the first for captured and the
 * second for truly inside. Candidates are first filtered and sorted by distance, then tested one
 * at a time by a selection that says when to stop.
 */
#include "planning/map_overlays/core/rooftop_rules.h"

#include <gtest/gtest.h>

#include <map>

namespace orvane::planning {
namespace {

TEST(RooftopRules, StandableIconCodes) {
  // The loop runs past both ends of 300 to 399, so the limits are checked along with the seven
  // excluded codes.
  for (int code = 295; code <= 405; ++code) {
    const bool excluded = code == 303 || code == 305 || code == 307 || code == 310 || code == 311 || code == 314 ||
                          code == 315;
    EXPECT_EQ(isStandableBuilding(code, 20), code >= 300 && code <= 399 && !excluded) << code;
  }
  EXPECT_FALSE(isStandableBuilding(305, 20));
  EXPECT_TRUE(isStandableBuilding(312, 20));
  EXPECT_FALSE(isStandableBuilding(312, 0));
}

TEST(RooftopRules, CaptureByWidthAndWithoutOne) {
  struct Row {
    std::optional<double> width;
    double distance;
    RooftopCapture capture;
  };
  // A width of 40 captures up to half of it, 20, and counts as inside at 10 but no longer at 15.
  // Without a width the reach is 25 and inside is never reported. Zero and negative widths behave
  // like a missing one, which is why distance 3 is captured but not inside.
  const Row rows[] = {
      {40, 8, {true, true}},       {40, 10, {true, true}},        {40, 15, {true, false}}, {40, 20, {true, false}},
      {40, 21, {false, false}},    {std::nullopt, 24, {true, false}}, {std::nullopt, 25, {true, false}},
      {std::nullopt, 26, {false, false}}, {0, 3, {true, false}},  {-10, 3, {true, false}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(rooftopCaptureByWidth(row.width, row.distance), row.capture)
        << row.width.value_or(-1) << " " << row.distance;
  }
}

TEST(RooftopRules, CaptureByFootprint) {
  // The ring is closed by repeating its first point and spans 0.001 degree, about 111 m from south
  // to north.
  const std::vector<std::vector<common::GeoPoint>> rings{
      {{45.0, 6.0}, {45.0, 6.001}, {45.001, 6.001}, {45.001, 6.0}, {45.0, 6.0}}};
  EXPECT_EQ(rooftopCaptureByFootprint(rings, {45.0005, 6.0005}), (RooftopCapture{true, true}));
  // About 5.6 m south of a corner, and about 111 m.
  EXPECT_EQ(rooftopCaptureByFootprint(rings, {44.99995, 6.0}), (RooftopCapture{true, false}));
  EXPECT_EQ(rooftopCaptureByFootprint(rings, {44.999, 6.0}), (RooftopCapture{false, false}));
}

TEST(RooftopRules, NearestSixTestedFirstInsideWins) {
  std::vector<RooftopCandidate> all;
  // Distances fall by 15 from 160 for b0, so a higher number is nearer and the expected order is
  // the reverse of the input.
  for (int i = 0; i < 12; ++i) all.push_back({.id = "b" + std::to_string(i), .height = 10, .distance = 160.0 - 15 * i});
  const auto near = nearRooftopCandidates(all);
  ASSERT_EQ(near.size(), 11u);  // b0 at 160 m is out
  EXPECT_EQ(near.front().id, "b11");
  EXPECT_EQ(near.back().id, "b1");

  std::vector<std::string> tested;
  const std::map<std::string, RooftopCapture> captures{{"b10", {true, false}}, {"b8", {true, true}}};
  const auto choose = [&](const std::map<std::string, RooftopCapture>& table) {
    RooftopSelection selection;
    for (const auto& candidate : near) {
      // The caller must ask before each test; this is what ends the loop after an inside hit or
      // after six candidates.
      if (!selection.wantsMore()) break;
      tested.push_back(candidate.id);
      const auto found = table.find(candidate.id);
      selection.record(candidate, found == table.end() ? RooftopCapture{} : found->second);
    }
    return selection.result();
  };
  const auto inside = choose(captures);
  ASSERT_TRUE(inside);
  // b10 is nearer and captured, but only from outside, so the search goes on and b8 replaces it.
  EXPECT_EQ(inside->id, "b8");
  EXPECT_TRUE(inside->inside);
  EXPECT_EQ(tested, (std::vector<std::string>{"b11", "b10", "b9", "b8"}));

  // choose() appends to this list, so it has to be emptied before the second run.
  tested.clear();
  const std::map<std::string, RooftopCapture> onlyCaptured{{"b10", {true, false}}, {"b9", {true, false}},
                                                           {"b4", {true, true}}};
  const auto first = choose(onlyCaptured);
  ASSERT_TRUE(first);
  // With no inside hit among the tested ones, the nearest captured candidate stands; the later b9
  // does not replace it.
  EXPECT_EQ(first->id, "b10");
  EXPECT_FALSE(first->inside);
  EXPECT_EQ(tested.size(), 6u);  // b4, the seventh, is never tested
  EXPECT_FALSE(choose({}));
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

// A 20 m square roof around the origin, one face.
common::models::MeshModel squareRoof() {
  // Coordinates are in millimetres: 10000 is 10 m from the origin to an edge.
  return {.vertices = {-10000, -10000, 5000, 10000, -10000, 5000, 10000, 10000, 5000, -10000, 10000, 5000},
          .faces = {{0, 1, 2, 3}}};
}

TEST(RooftopRules, CaptureByMeshInTheModelsTurnedFrame) {
  // The numbers after the mesh are the model's turn, the bearing and the distance in metres.
  // Straight ahead the edge is at 10 m, so 5 is inside and 13 is out. The corner is at about 14.1
  // m, so 15 along bearing 45 is just outside yet captured, and turning the model by 45 brings
  // that corner round to bearing 0, where 13 falls inside.
  EXPECT_EQ(rooftopCaptureByMesh(squareRoof(), 0, 0, 5), (RooftopCapture{true, true}));
  EXPECT_EQ(rooftopCaptureByMesh(squareRoof(), 0, 0, 13), (RooftopCapture{false, false}));
  EXPECT_EQ(rooftopCaptureByMesh(squareRoof(), 0, 45, 15), (RooftopCapture{true, false}));  // near a corner
  EXPECT_EQ(rooftopCaptureByMesh(squareRoof(), 45, 0, 13), (RooftopCapture{true, true}));   // turned onto it
  // A degenerate face does not count: only the lines' footprint around the origin.
  const common::models::MeshModel flat{.vertices = {-10000, 0, 0, 10000, 0, 0, 0, 0, 0}, .faces = {{0, 1, 2}}};
  EXPECT_EQ(rooftopCaptureByMesh(flat, 0, 90, 9), (RooftopCapture{true, true}));
  EXPECT_EQ(rooftopCaptureByMesh(flat, 0, 0, 11), (RooftopCapture{false, false}));
  EXPECT_EQ(rooftopCaptureByMesh({}, 0, 0, 1), (RooftopCapture{false, false}));
}

}  // namespace
}  // namespace orvane::planning
