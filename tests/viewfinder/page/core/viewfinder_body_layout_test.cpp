/*
 * Checks the rules that lay out the viewfinder's body: which layers the switches let through,
 * where the information panel goes, and how large the mini map and bottom panel may be. The
 * functions take plain values and share no state here, so the tests can run in any order. Much of
 * the arithmetic is a wanted size held between limits, and the cases sit on and just past those
 * limits.
 */
#include "viewfinder/page/core/viewfinder_body_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace orvane::viewfinder {
namespace {

using Edge = InformationPanelPlacement::Edge;

// Each row of the layer table on both sides of every condition it names.
TEST(ViewfinderBodyLayout, LayersFollowTheirSwitches) {
  struct Case {
    std::string name;
    ViewfinderBodySwitches switches;
    ViewfinderBodyLayers layers;
  };
  const ViewfinderBodySwitches plain{};
  // Gives each row its own copy of the defaults with a few switches changed, so no row sees
  // another's change.
  const auto with = [&](auto change) {
    ViewfinderBodySwitches s = plain;
    change(s);
    return s;
  };
  // mode bar, back button, panel and overlay by default.
  const ViewfinderBodyLayers usual{.modeBar = true, .backButton = true, .informationPanel = true,
                                   .informationOverlay = true};
  // A layer that a row leaves out keeps its default and is still compared, so a row also fails
  // when an extra layer appears. Some switches outrank others: C drops the list overlay that A and
  // B ask for together, and an open mini map removes D's bottom panel and even the mode bar.
  const Case cases[] = {
      {"defaults", plain, usual},
      {"A and B: the list overlay, no information overlay",
       with([](auto& s) { s.flagA = s.flagB = true; }),
       {.listOverlay = true, .modeBar = true, .backButton = true, .informationPanel = true}},
      {"A alone", with([](auto& s) { s.flagA = true; }), usual},
      {"B alone", with([](auto& s) { s.flagB = true; }), usual},
      {"A, B and C: no list overlay, no page controls",
       with([](auto& s) { s.flagA = s.flagB = s.flagC = true; }),
       {.modeBar = true}},
      {"C", with([](auto& s) { s.flagC = true; }), {.modeBar = true}},
      {"D: the bottom panel instead of the information overlay",
       with([](auto& s) { s.flagD = true; }),
       {.modeBar = true, .backButton = true, .informationPanel = true, .bottomPanel = true}},
      {"E only chooses the back button's tooltip", with([](auto& s) { s.flagE = true; }), usual},
      {"mini map open: only the map", with([](auto& s) { s.miniMapOpen = s.flagD = true; }), {.miniMap = true}},
      {"sky only", with([](auto& s) { s.skyOnlyContent = true; }), {.modeBar = true}},
      {"mode bar option off", with([](auto& s) { s.modeBarOption = false; }),
       {.backButton = true, .informationPanel = true, .informationOverlay = true}},
      {"panels option off", with([](auto& s) { s.panelsOption = false; }), {.modeBar = true, .backButton = true}},
      {"an anchored popup place hides the back button", with([](auto& s) { s.anchoredPopupPlacement = true; }),
       {.modeBar = true, .informationPanel = true, .informationOverlay = true}},
      {"fullscreen hides the back button alone", with([](auto& s) { s.fullscreen = true; }),
       {.modeBar = true, .informationPanel = true, .informationOverlay = true}},
  };
  for (const Case& c : cases) EXPECT_EQ(viewfinderBodyLayers(c.switches), c.layers) << c.name;
}

TEST(ViewfinderBodyLayout, InformationPanelSitsAtTheTopOrBesideTheKeptClearRectangle) {
  const BodyRect none{};
  struct Case {
    std::string name;
    int turns;
    std::optional<BodyRect> frame;
    BodyRect keepClear;
    InformationPanelPlacement expected;
  };
  // Rectangles are left, top, right, bottom. At the top the panel sits 8 px below the frame's
  // upper edge but never above 56: a frame at 20 gives 28, held at 56, and one at 100 gives 108.
  // On the sides it keeps 8 px from the kept clear rectangle, measured from the panel's own edge:
  // 400 - 300 + 8 = 108 on the right, 70 + 8 = 78 on the left. A rectangle starting at 450 would
  // give -42, so the distance is held at 8.
  const Case cases[] = {
      {"no frame", 0, std::nullopt, none, {Edge::top, 56}},
      {"frame high up", 0, BodyRect{0, 20, 400, 600}, none, {Edge::top, 56}},
      {"frame lower down", 2, BodyRect{0, 100, 400, 600}, none, {Edge::top, 108}},
      {"frame within 2 px of the screen", 0, BodyRect{1, 1, 399, 799}, none, {Edge::top, 56}},
      {"frame 3 px in from the screen", 0, BodyRect{3, 100, 400, 800}, none, {Edge::top, 108}},
      {"one quarter turn: the right edge", 1, std::nullopt, BodyRect{300, 0, 400, 100},
       {Edge::right, 56, 100 + 8}},
      {"three quarter turns: the left edge", 3, std::nullopt, BodyRect{0, 0, 70, 100}, {Edge::left, 56, 70 + 8}},
      {"empty rectangle", 3, std::nullopt, none, {Edge::left, 56, 8}},
      {"rectangle beyond the page", 1, std::nullopt, BodyRect{450, 0, 500, 100}, {Edge::right, 56, 8}},
      {"negative turns count modulo four", -1, std::nullopt, BodyRect{0, 0, 70, 100}, {Edge::left, 56, 78}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(informationPanelPlacement(c.turns, c.frame, 400, 800, c.keepClear, 400), c.expected) << c.name;
  }
}

TEST(ViewfinderBodyLayout, MiniMapHeightAndGroundScaleAreHeld) {
  // With no height asked for, a third of the screen is taken: 900 / 3 = 300. The result is held
  // between 254 and the screen less the third argument less 80, here 900 - 40 - 80 = 780.
  EXPECT_DOUBLE_EQ(miniMapHeight(std::nullopt, 900, 40), 300);
  EXPECT_DOUBLE_EQ(miniMapHeight(100.0, 900, 40), 254);
  EXPECT_DOUBLE_EQ(miniMapHeight(254.0, 900, 40), 254);
  EXPECT_DOUBLE_EQ(miniMapHeight(780.0, 900, 40), 780);
  EXPECT_DOUBLE_EQ(miniMapHeight(781.0, 900, 40), 780);
  // The limits cross here: the upper one is 300 - 40 - 80 = 180, below 254. The lower one has to
  // win, which std::clamp can't be relied on for, as it needs its bounds in order.
  EXPECT_DOUBLE_EQ(miniMapHeight(std::nullopt, 300, 40), 254) << "a short screen keeps the least height";

  EXPECT_DOUBLE_EQ(miniMapHeight(std::nullopt, 600, 20), 254) << "a third (200) is raised to 254";
  EXPECT_DOUBLE_EQ(miniMapHeight(1000.0, 600, 20), 500) << "600 - 20 - 80";

  // Eight map pixels: about 38.2 m at the equator at zoom 15, 0.6 m at zoom 21.
  EXPECT_NEAR(miniMapGroundScale(std::nullopt, 15), 38.2185, 1e-4);
  // A missing latitude counts as the equator. Each zoom step halves the scale, so the six steps to
  // zoom 21 divide it by 64, and latitude 60 halves it through its cosine.
  EXPECT_NEAR(miniMapGroundScale(0.0, 15), 38.2185, 1e-4);
  EXPECT_NEAR(miniMapGroundScale(0.0, 21), 0.5972, 1e-4);
  EXPECT_NEAR(miniMapGroundScale(60.0, 15), 19.1093, 1e-4);
  EXPECT_NEAR(miniMapGroundScale(80.0, 15), 0.2 * 38.2185, 1e-4) << "the cosine (0.17) is held at 0.2";
  EXPECT_NEAR(miniMapGroundScale(-89.0, 15), 0.2 * 38.2185, 1e-4);
  // Without the limits, zoom 3 would give 38.2185 x 2^12, about 156,500, and zoom 25 would give
  // 38.2185 / 2^10, about 0.037.
  EXPECT_DOUBLE_EQ(miniMapGroundScale(0.0, 3), 50) << "held at 50";
  EXPECT_DOUBLE_EQ(miniMapGroundScale(0.0, 25), 0.05) << "held at 0.05";
}

TEST(ViewfinderBodyLayout, BottomPanelHeightFocalLengthRenderScaleAndAim) {
  // Unlike the mini map's, a missing height stays missing; a given one is held between 120 and,
  // for 800, 560.
  EXPECT_EQ(bottomPanelHeight(std::nullopt, 800), std::nullopt);
  EXPECT_EQ(bottomPanelHeight(119.0, 800), 120.0);
  EXPECT_EQ(bottomPanelHeight(120.0, 800), 120.0);
  EXPECT_EQ(bottomPanelHeight(560.0, 800), 560.0);
  EXPECT_EQ(bottomPanelHeight(561.0, 800), 560.0);

  // The field of a 24 mm lens across 36 mm: the half angle's tangent is 0.75, and 36 / (2 x 0.75)
  // leads back to 24.
  const double fov24 = 2 * std::atan(36.0 / (2 * 24.0));
  EXPECT_NEAR(bottomPanelFocalLength({.fieldOfView = fov24}, 36), 24, 1e-9);
  // Fisheye and sphere360 give 14, though the same field gives 24 above.
  EXPECT_EQ(bottomPanelFocalLength({.fieldOfView = fov24, .projection = ViewfinderProjection::fisheye}, 36), 14);
  EXPECT_EQ(bottomPanelFocalLength({.fieldOfView = fov24, .projection = ViewfinderProjection::sphere360}, 36), 14);

  // The given scale reaches a rendered scene alone; a picture or camera image stays at 1.
  EXPECT_EQ(viewfinderRenderScale(ViewfinderImageSource::picture, 0.6), 1);
  EXPECT_EQ(viewfinderRenderScale(ViewfinderImageSource::camera, 0.6), 1);
  EXPECT_EQ(viewfinderRenderScale(ViewfinderImageSource::scene, 0.6), 0.6);

  // The same fisheye field gives 14 for the bottom panel, so the aim can't simply reuse that
  // function's result.
  const ViewfinderAim aim = viewfinderAimOf(
      {.azimuth = std::numbers::pi / 2, .altitude = -std::numbers::pi / 18, .fieldOfView = fov24,
       .projection = ViewfinderProjection::fisheye});
  EXPECT_NEAR(aim.azimuthDegrees, 90, 1e-9);
  EXPECT_NEAR(aim.altitudeDegrees, -10, 1e-9);
  EXPECT_NEAR(aim.focalLength35, 24, 1e-9) << "the aim's focal length is kept for every projection";
}

}  // namespace
}  // namespace orvane::viewfinder
