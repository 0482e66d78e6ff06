/*
 * Pins down how a tap at a screen point becomes a toggle of the scene handle or a selection of a
 * peak, marker or model. Most tests build plain structs, call one rule and compare its result with
 * numbers worked out by hand. Where a projection is needed, northView supplies a level camera and
 * eastFor inverts it, so a test can state how many pixels from the centre an item should land.
 * Limits are probed from both sides, and ties, missing fields and points behind the camera have
 * cases of their own.
 */
#include "viewfinder/page/core/viewfinder_tap_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace orvane::viewfinder {
namespace {

constexpr double kDeg = std::numbers::pi / 180;
// Stands for an unknown elevation, label score or depth. NaN fails every ordered comparison, so a
// rule must reject it explicitly or word its test so that NaN falls out.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A level view to the north, 60° high: a point `north` metres ahead and
// `east` to the right lands at x = w/2 + f·east/north with f = (h/2)/tan 30°.
ViewProjection northView(ViewportSize viewport) {
  // Only the field of view is set. The tests rely on the remaining pose defaults giving an eye at
  // the origin, so changing those defaults shifts the expected pixels.
  ViewCameraPose pose;
  pose.fieldOfView = 60 * kDeg;
  return buildViewProjection(pose, viewport);
}
double focalOf(ViewportSize viewport) { return viewport.height / 2 / std::tan(30 * kDeg); }

// The scene offset (east at `north` ahead, level with the eye) that lands
// `dx` px right of the view's centre.
double eastFor(double dx, double north, ViewportSize viewport) { return dx * north / focalOf(viewport); }

TapMarker markerAt(const char* id, double east, double north) {
  // The defaults pass every filter: the marker has a position, is drawn with an icon and is level
  // with the eye. A test then removes one property at a time. The empty display name makes the
  // title fall back to "name-" plus the id.
  return {.id = id,
          .name = std::string("name-") + id,
          .displayName = {},
          .east = east,
          .north = north,
          .up = 0,
          .latitude = 46.0,
          .longitude = 7.0,
          .source = ModelSourceKind::local,
          .drawnWithIcon = true};
}

TEST(ViewfinderTapRules, TurnsContentPointsBackToTheScreen) {
  // Width and height differ so that a formula using the wrong side gives a wrong point: one turn
  // sends (10, 20) to (390 − 20, 10) = (370, 10), where 844 would give 824.
  const ViewportSize size{390, 844};
  struct Case {
    int quarterTurns;
    common::PlanePoint content;
    common::PlanePoint screen;
  };
  // The reverse turns as listed: 1: (W − y, x); 2: (W − x, H − y); 3: (y, H − x).
  const Case cases[] = {{0, {10, 20}, {10, 20}},  {1, {10, 20}, {370, 10}}, {2, {10, 20}, {380, 824}},
                        {3, {10, 20}, {20, 834}}, {5, {10, 20}, {370, 10}}, {-1, {10, 20}, {20, 834}}};
  // The counts 5 and −1 must act like 1 and 3. A bare % 4 leaves −1 negative in C++, so the turn
  // has to be normalised before a formula is chosen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quarterTurns);
    EXPECT_EQ(turnViewPointToScreen(c.quarterTurns, c.content, size), c.screen);
    // The content point of that screen point is where it started.
    EXPECT_EQ(unrotateViewPoint(c.quarterTurns, c.screen, size), c.content);
  }
}

TEST(ViewfinderTapRules, SceneHandleTakesTapsWithin34PxAndCloses) {
  const common::PlanePoint handle{200, 300};
  struct Case {
    std::optional<common::PlanePoint> anchor;
    common::PlanePoint tap;
    bool open;
    SceneHandleTap expected;
  };
  // The limit itself belongs to the handle. Without an anchor no tap can toggle, but an open
  // handle still uses up the tap to close, even at the spot where the handle stands in the other
  // cases.
  const Case cases[] = {
      {handle, {230, 300}, false, SceneHandleTap::toggled},  // 30 px: even over a marker
      {handle, {200, 334}, true, SceneHandleTap::toggled},   // 34 px
      {handle, {200, 335}, false, SceneHandleTap::passed},   // 35 px
      {handle, {200, 335}, true, SceneHandleTap::closed},    // elsewhere while open: only closes
      {std::nullopt, {200, 300}, false, SceneHandleTap::passed},
      {std::nullopt, {200, 300}, true, SceneHandleTap::closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tap.x << "," << c.tap.y << " open " << c.open);
    EXPECT_EQ(sceneHandleTap(c.anchor, c.tap, c.open), c.expected);
  }
}

TEST(ViewfinderTapRules, LabelBoxKeepsSixPixelsOfSlackAlongItsTurn) {
  const LabelBox box{.id = "peak:1", .origin = {100, 200}, .width = 80, .height = 24, .angle = -40 * kDeg};
  // A point given in the box's own frame (u along its width, v down its height).
  const auto at = [&](double u, double v) {
    // Rotates the local offset about the box's origin, the corner where u and v are zero. With y
    // running down the screen, −40° lifts the far end: u = 80, v = 0 lands near (161.3, 148.6).
    const double c = std::cos(box.angle);
    const double s = std::sin(box.angle);
    return common::PlanePoint{box.origin.x + u * c - v * s, box.origin.y + u * s + v * c};
  };
  struct Case {
    double u;
    double v;
    bool inside;
  };
  // With the slack, u may run from −6 to 86 and v from −6 to 30. The point (−5.9, −5.9) is about
  // 8.3 px from the corner yet inside, so the slack widens the rectangle and does not round its
  // corners. No value sits exactly on a limit, where the rotation's rounding could tip it.
  const Case cases[] = {{40, 12, true},  {-5, 12, true},     {-7, 12, false},    {85, 12, true},
                        {87, 12, false}, {40, -5, true},     {40, -7, false},    {40, 29, true},
                        {40, 31, false}, {-5.9, -5.9, true}, {86.5, 30.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.u << "," << c.v);
    EXPECT_EQ(pointInLabelBox(at(c.u, c.v), box), c.inside);
  }
}

TEST(ViewfinderTapRules, PickRadiiFollowTheShorterSide) {
  EXPECT_DOUBLE_EQ(itemPickRadius({390, 844}), 28);  // 0.06 × 390 = 23.4 is below 28
  EXPECT_DOUBLE_EQ(itemPickRadius({1000, 800}), 48);
  // 0.06 × 460 = 27.6 still yields the minimum of 28, while 0.06 × 480 = 28.8 in the next check
  // passes it.
  EXPECT_DOUBLE_EQ(itemPickRadius({800, 460}), 28);
  EXPECT_DOUBLE_EQ(itemPickRadius({800, 480}), 28.8);
  EXPECT_DOUBLE_EQ(labelledModelPickRadius({390, 844}), 30);
  EXPECT_DOUBLE_EQ(labelledModelPickRadius({1000, 800}), 40);
}

TEST(ViewfinderTapRules, NearestPointWinsAndTheLaterOneOnATie) {
  const common::PlanePoint tap{100, 100};
  using Points = std::vector<std::optional<common::PlanePoint>>;
  struct Case {
    Points points;
    std::optional<std::size_t> expected;
  };
  // The expected value is an index into the whole list, so a skipped point still counts: with
  // nothing at index 0, the point 20 px away is reported as 1. The radius is inclusive, and an
  // empty list gives no index.
  const Case cases[] = {
      {Points{common::PlanePoint{110, 100}, common::PlanePoint{90, 100}}, 1},  // same distance: the later
      {Points{common::PlanePoint{105, 100}, common::PlanePoint{90, 100}}, 0},  // nearer first
      {Points{common::PlanePoint{128, 100}}, 0},                               // on the radius
      {Points{common::PlanePoint{128.5, 100}}, std::nullopt},                  // beyond it
      {Points{std::nullopt, common::PlanePoint{100, 120}}, 1},                 // unprojected skipped
      {Points{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(nearestPointWithin(c.points, tap, 28), c.expected);
}

TEST(ViewfinderTapRules, PeakSelectionPlacesThePeakFromTheSceneOrigin) {
  // The peak's offsets count from the scene origin while the eye stands 30 m east and 40 m north
  // of it, so the two distances have different starting points.
  const TapSceneFrame frame{
      .originLatitude = 46, .originLongitude = 7, .metresPerDegreeLongitude = 77000, .eyeOffset = {30, 40}};
  const TapPeak peak{
      .id = "p7", .name = "Dent", .elevation = 3100, .east = 3030, .north = 4040, .up = 2900, .distance = 5000};
  const ViewfinderSelection s = peakSelection(peak, {12, 34}, frame);
  EXPECT_EQ(s.title, "Dent");
  EXPECT_EQ(s.anchor, (common::PlanePoint{12, 34}));
  // Taken from the peak's own distance field. Computing it from the offsets would give hypot(3030,
  // 4040) = 5050.
  EXPECT_DOUBLE_EQ(s.distance, 5000);
  EXPECT_DOUBLE_EQ(s.bearing, std::atan2(3030.0, 4040.0));
  // Horizontal only: the peak's height of 2900 m does not enter, or the result would be about
  // 5780.
  EXPECT_DOUBLE_EQ(s.eyeDistance, 5000);  // (3000, 4000) from the eye
  EXPECT_TRUE(s.isPeak);
  EXPECT_FALSE(s.isMarker);
  EXPECT_EQ(s.labelId, "peak:p7");
  // The position is rebuilt from the offsets, with a fixed 111320 m per degree of latitude and the
  // frame's own scale for longitude: about 46.0363 and 7.0394.
  EXPECT_DOUBLE_EQ(*s.displayLatitude, 46 + 4040 / 111320.0);
  EXPECT_DOUBLE_EQ(*s.displayLongitude, 7 + 3030 / 77000.0);
  EXPECT_EQ(s.elevation, 3100);
  // A peak's computed position fills only the display coordinates. The plain latitude stays empty,
  // as do the item id and source that a marker selection carries.
  EXPECT_FALSE(s.itemId || s.source || s.latitude);

  // An empty id must give no label id at all, not a bare "peak:", and a NaN elevation must become
  // an absent value so that it is never shown as a number.
  TapPeak unnamed = peak;
  unnamed.id.clear();
  unnamed.elevation = kNaN;
  const ViewfinderSelection u = peakSelection(unnamed, {0, 0}, frame);
  EXPECT_FALSE(u.labelId);
  EXPECT_FALSE(u.elevation);
}

TEST(ViewfinderTapRules, MarkerSelectionNeedsAPositionAndPrefersTheDisplayName) {
  TapMarker m = markerAt("m1", 300, 400);
  m.displayName = "Old mill";
  m.source = ModelSourceKind::parse;
  // The eye is 100 m north of the origin, so the marker is (300, 300) from the eye but (300, 400)
  // from the origin. The bearing keeps to the origin: about 36.9°, where the eye would see 45°.
  const std::optional<ViewfinderSelection> s = markerSelection(m, {5, 6}, {0, 100});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->title, "Old mill");
  EXPECT_DOUBLE_EQ(s->distance, 500);
  EXPECT_DOUBLE_EQ(s->eyeDistance, std::hypot(300, 300));
  EXPECT_DOUBLE_EQ(s->bearing, std::atan2(300.0, 400.0));
  EXPECT_EQ(s->source, ModelSourceKind::parse);
  EXPECT_EQ(s->itemId, "m1");
  EXPECT_EQ(s->labelId, "marker:m1");
  EXPECT_EQ(s->latitude, 46.0);
  EXPECT_EQ(s->displayLongitude, 7.0);
  EXPECT_TRUE(s->isMarker);

  // The changes build on one another. Losing the display name or the id still leaves a selection,
  // so those results may be dereferenced; the longitude goes last because without it there is no
  // selection to read.
  m.displayName.clear();
  EXPECT_EQ(markerSelection(m, {}, {})->title, "name-m1");
  m.id.reset();
  EXPECT_FALSE(markerSelection(m, {}, {})->labelId);
  m.longitude.reset();
  EXPECT_FALSE(markerSelection(m, {}, {}));
}

TEST(ViewfinderTapRules, LabelHitTakesTheFirstBoxThatNamesAVisibleItem) {
  const ViewportSize viewport{800, 600};
  const TapSceneFrame frame{
      .originLatitude = 46, .originLongitude = 7, .metresPerDegreeLongitude = 77000, .eyeOffset = {}};
  const std::vector<TapPeak> peaks{
      {.id = "a", .name = "Alp", .elevation = 2000, .east = 0, .north = 1000, .up = 0, .distance = 1000},
      {.id = "", .name = "Nameless id", .elevation = 1500, .east = 100, .north = 1000, .up = 0, .distance = 1005}};
  TapMarker unplaced = markerAt("u", 0, 500);
  unplaced.latitude.reset();
  const std::vector<TapMarker> markers{unplaced, markerAt("m", 0, 500)};
  // Every box in the cases shares this rectangle and the tap lies inside it, so only the ids and
  // the list order decide the outcome.
  const LabelBox at{.id = {}, .origin = {90, 90}, .width = 40, .height = 20};
  const auto box = [&](std::string id) {
    LabelBox b = at;
    b.id = std::move(id);
    return b;
  };
  const common::PlanePoint tap{100, 100};
  struct Case {
    const char* what;
    std::vector<LabelBox> boxes;
    bool withScene;
    std::optional<std::string> title;
  };
  // A box whose id finds no usable item does not end the search; the next box gets its turn. Peaks
  // need the scene frame, markers do not, and a model label is not resolved here.
  const Case cases[] = {
      {"peak by id", {box("peak:a")}, true, "Alp"},
      {"empty peak id only matches a peak without id", {box("peak:")}, true, "Nameless id"},
      {"unknown peak skipped", {box("peak:zz"), box("marker:m")}, true, "name-m"},
      {"peaks need a scene", {box("peak:a"), box("marker:m")}, false, "name-m"},
      {"marker without position skipped", {box("marker:u"), box("peak:a")}, true, "Alp"},
      {"other ids skipped", {box("model:7"), box("")}, true, std::nullopt},
      {"first in list order", {box("marker:m"), box("peak:a")}, true, "name-m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TapLabelScene scene{.boxes = c.boxes,
                              .peaks = peaks,
                              .markers = markers,
                              .frame = c.withScene ? std::optional(frame) : std::nullopt,
                              .projection = northView(viewport)};
    const std::optional<ViewfinderSelection> hit = labelHitAt(scene, tap);
    EXPECT_EQ(hit ? std::optional(hit->title) : std::nullopt, c.title);
  }
  // A box the tap misses by more than its slack selects nothing; the peak's
  // callout points at its projected top (the view centre for "Alp").
  const std::vector<LabelBox> boxes{box("peak:a")};
  const TapLabelScene scene{
      .boxes = boxes, .peaks = peaks, .markers = markers, .frame = frame, .projection = northView(viewport)};
  // The box ends at (130, 110) and its slack at (136, 116), so this tap is 1 px too far on both
  // axes.
  EXPECT_FALSE(labelHitAt(scene, {137, 117}));
  const std::optional<ViewfinderSelection> alp = labelHitAt(scene, tap);
  ASSERT_TRUE(alp);
  EXPECT_NEAR(alp->anchor.x, 400, 1e-9);
  EXPECT_NEAR(alp->anchor.y, 300, 1e-9);
}

TEST(ViewfinderTapRules, NearestMarkerOnlyAmongIconMarkersWithinTheRadius) {
  const ViewportSize phone{390, 844};
  const ViewProjection view = northView(phone);
  const common::PlanePoint centre{195, 422};
  // The marker is level with the eye, so it lands on the middle row and dx is its whole distance
  // from the centre.
  const auto marker = [&](const char* id, double dx) { return markerAt(id, eastFor(dx, 500, phone), 500); };
  struct Case {
    const char* what;
    std::vector<TapMarker> markers;
    std::optional<std::string> id;
  };
  TapMarker plain = marker("plain", 0);
  plain.drawnWithIcon = false;
  // Dividing by the negative depth would put this marker exactly on the tapped centre, so it must
  // be dropped for its depth and not for its distance.
  TapMarker behind = markerAt("behind", 0, -500);
  TapMarker unplaced = marker("unplaced", 0);
  unplaced.latitude.reset();
  const Case cases[] = {
      {"same distance: the later", {marker("left", -10), marker("right", 10)}, "right"},
      {"nearer wins", {marker("near", 5), marker("far", -10)}, "near"},
      {"27 px within 28", {marker("edge", 27)}, "edge"},
      {"29 px beyond 28", {marker("out", 29)}, std::nullopt},
      {"no icon, behind, no position", {plain, behind, unplaced}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto hit = nearestMarkerAt(c.markers, view, phone, {}, centre);
    EXPECT_EQ(hit ? hit->itemId : std::nullopt, c.id);
  }
  const auto hit = nearestMarkerAt(std::vector{marker("m", 20)}, view, phone, {}, centre);
  ASSERT_TRUE(hit);
  // The anchor is the marker's projected point, 195 + 20, and not the tap at 195.
  EXPECT_NEAR(hit->anchor.x, 215, 1e-9);
}

TEST(ViewfinderTapRules, NearestPeakSearchesA48PxRadiusOnALargeViewport) {
  const ViewportSize large{1000, 800};
  const ViewProjection view = northView(large);
  // Only titles are compared here, so the frame's origin and scale have no bearing on the result.
  const TapSceneFrame frame{};
  const auto peak = [&](const char* id, double dx) {
    return TapPeak{.id = id,
                   .name = id,
                   .elevation = 1000,
                   .east = eastFor(dx, 2000, large),
                   .north = 2000,
                   .up = 0,
                   .distance = 2000};
  };
  const common::PlanePoint centre{500, 400};
  // The radius is 0.06 × 800 = 48 px, so 47 px is a hit and 49 px a miss. The last check puts two
  // peaks at equal distance, where the later one wins as it does for markers.
  EXPECT_EQ(nearestPeakAt(std::vector{peak("in", 47)}, view, large, frame, centre)->title, "in");
  EXPECT_FALSE(nearestPeakAt(std::vector{peak("out", 49)}, view, large, frame, centre));
  EXPECT_EQ(nearestPeakAt(std::vector{peak("a", -30), peak("b", 30)}, view, large, frame, centre)->title, "b");
}

TEST(ViewfinderTapRules, ModelLabelPlacementAndScore) {
  const common::PlanePoint q{300, 300};
  // Upright: 24 px plus half the text above the model's point.
  const ModelLabelPlacement up = modelLabelPlacement(q, std::nullopt, 60, 16);
  EXPECT_EQ(up.centre, (common::PlanePoint{300, 268}));
  EXPECT_EQ(up.angle, 0);
  EXPECT_EQ(modelLabelPlacement(q, common::PlanePoint{300.5, 300}, 60, 16).centre, up.centre);  // base < 1 px away
  // Along the base-to-point direction, t/2 + 12 on from the point; never upside down.
  const ModelLabelPlacement right = modelLabelPlacement(q, common::PlanePoint{200, 300}, 60, 16);
  // 300 + 60 / 2 + 12 = 342: the centre lies beyond the point, on the side away from the base.
  EXPECT_NEAR(right.centre.x, 342, 1e-9);
  EXPECT_NEAR(right.angle, 0, 1e-12);
  const ModelLabelPlacement left = modelLabelPlacement(q, common::PlanePoint{400, 300}, 60, 16);
  // The direction now points left, so the centre moves to 300 − 42. The text angle of 180° is
  // turned by half a turn to 0, which leaves the centre where it is.
  EXPECT_NEAR(left.centre.x, 258, 1e-9);
  EXPECT_NEAR(std::abs(left.angle), 0, 1e-12);
  const ModelLabelPlacement down = modelLabelPlacement(q, common::PlanePoint{300, 200}, 60, 16);
  EXPECT_NEAR(down.angle, std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(down.centre.y, 342, 1e-9);

  // The score of the upright label (t = 60, s + 6 = 22): 22 px outside still scores.
  struct Case {
    common::PlanePoint tap;
    double score;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Each tap leaves the centre along one axis. 30 px along the width gives (30 / 60)² = 0.25, and
  // 11 px across gives (11 / 22)², the same. The score ends 22 px past the padded half size: 30 +
  // 22 = 52 along and 11 + 22 = 33 across, both still included.
  const Case cases[] = {{{300, 268}, 0},     {{330, 268}, 0.25},
                        {{300, 279}, 0.25},  {{352, 268}, (52.0 / 60) * (52.0 / 60)},
                        {{352.5, 268}, inf}, {{300, 301}, (33.0 / 22) * (33.0 / 22)},
                        {{300, 301.5}, inf}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tap.x << "," << c.tap.y);
    EXPECT_DOUBLE_EQ(modelLabelScore(up, c.tap), c.score);
  }
  // In the turned frame the label's width runs down the screen.
  EXPECT_NEAR(modelLabelScore(down, {300, 372}), 0.25, 1e-12);
}

TEST(ViewfinderTapRules, LabelledModelPickScoresByLabelAndNearness) {
  const common::PlanePoint tap{100, 100};
  const double inf = std::numeric_limits<double>::infinity();
  using C = LabelledModelCandidate;
  struct Case {
    const char* what;
    std::vector<C> candidates;
    std::optional<std::size_t> expected;
  };
  // Each candidate lists its point, label score and depth. An infinite or NaN score means the
  // label was missed, which leaves only nearness within the 30 px radius. A negative or NaN depth
  // must rule a candidate out before scores are compared, or the last case would lose its valid
  // hit.
  const Case cases[] = {
      {"nearness in the radius beats a poor label", {{{200, 200}, 0.5, 10}, {{103, 104}, inf, 20}}, 1},
      {"a good label outside the radius", {{{300, 300}, 0.01, 10}, {{120, 100}, inf, 20}}, 0},
      {"outside without a label score", {{{300, 300}, inf, 10}, {{300, 300}, kNaN, 10}}, std::nullopt},
      {"behind the camera", {{{100, 100}, 0, -5}, {{100, 100}, 0, kNaN}}, std::nullopt},
      {"on a tie the later", {{{100, 100}, 0, 10}, {{100, 100}, 0, 30}}, 1},
      {"a lower score behind the camera does not block", {{{101, 100}, 0.5, 10}, {{100, 100}, 0, -1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pickLabelledModel(c.candidates, tap, 30), c.expected);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
