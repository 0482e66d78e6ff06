/*
 * Drives a zoom-thumb drag through start, update and end, with plain numbers in place of a map.
 * start takes the camera's zoom and centre plus an optional focus; each update adds a vertical
 * distance in pixels, which the window height turns into levels at twelve per height. What comes
 * back is either nothing or one step to send, already fitted to the range of the engine. Dragging
 * down is positive and zooms out. The cases depend on that order: an update without a successful
 * start, or after end, yields nothing.
 */
#include "map/surface/core/zoom_thumb_drag.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

// Lowest zoom, highest zoom, and whether the engine takes whole levels only; with true the steps
// come back as setZoom instead of moveCamera.
constexpr EngineZoomRange kDefault{0, 21, false};
constexpr EngineZoomRange kWindy{1, 18, false};
constexpr EngineZoomRange kKakao{6, 19, true};

TEST(ZoomThumbDrag, AWindowHeightOfDragIsTwelveLevelsAndTheThumbStaysNear) {
  ZoomThumbDrag drag;
  ASSERT_TRUE(drag.start(10, common::GeoPoint{47, 8}, std::nullopt));
  // 175 of 700 px is a quarter of the height, so 3 of the 12 levels: 10 becomes 7.
  const auto step = drag.update(175, 700, kDefault, false);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->kind, ThumbZoomStep::Kind::moveCamera);
  EXPECT_DOUBLE_EQ(step->zoom, 7);
  // Without a focus the map zooms about its centre.
  EXPECT_FALSE(step->point);
  EXPECT_EQ(drag.thumbOffset(), 35);
  EXPECT_EQ(drag.dragDistance(), 175);
  // Distances add up: 175 - 400 leaves -225. The thumb still goes no further than 35 px from its
  // rest position.
  drag.update(-400, 700, kDefault, false);
  EXPECT_EQ(drag.thumbOffset(), -35);
  drag.end();
  EXPECT_EQ(drag.thumbOffset(), 0);
  EXPECT_FALSE(drag.active());
  EXPECT_FALSE(drag.update(10, 700, kDefault, false));
}

TEST(ZoomThumbDrag, NothingHappensWithoutACamera) {
  ZoomThumbDrag drag;
  // Zoom and centre are both required; a start lacking either is refused and leaves the drag
  // inactive, so the update after it has nothing to work on.
  EXPECT_FALSE(drag.start(std::nullopt, common::GeoPoint{47, 8}, std::nullopt));
  EXPECT_FALSE(drag.update(50, 700, kDefault, false));
  EXPECT_FALSE(drag.start(10, std::nullopt, std::nullopt));
  EXPECT_FALSE(drag.update(50, 700, kDefault, false));
  EXPECT_EQ(drag.thumbOffset(), 0);
}

TEST(ZoomThumbDrag, StopsAtTheEngineLimitAndSendsEachZoomOnce) {
  ZoomThumbDrag drag;
  drag.start(17, common::GeoPoint{47, 8}, std::nullopt);
  // 19.5 wanted: Windy stops at 18.
  const auto step = drag.update(-175, 700, kWindy, false);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->zoom, 18);
  // Further up stays at 18: nothing new is sent.
  EXPECT_FALSE(drag.update(-50, 700, kWindy, false));
}

TEST(ZoomThumbDrag, WholeLevelEnginesMoveOnlyWellPastALevel) {
  struct Case {
    double unroundedZoom;
    std::optional<double> sent;
  };
  // Starting from 10, a change of 0.6 sends nothing and 0.7 sends the next level, in both
  // directions. The last case wants 3 and is held at the lower limit of 6.
  for (const Case& c : {Case{10.6, std::nullopt}, Case{10.7, 11}, Case{9.4, std::nullopt}, Case{9.3, 9},
                        Case{3, 6}}) {
    ZoomThumbDrag drag;
    drag.start(10, common::GeoPoint{37.5, 127}, std::nullopt);
    // The drag rule turned round: wanting 10.7 gives -0.7 * 700 / 12, about -40.8 px, which is an
    // upward drag.
    const double dy = (10 - c.unroundedZoom) * 700 / 12;
    const auto step = drag.update(dy, 700, kKakao, false);
    if (!c.sent) {
      EXPECT_FALSE(step) << c.unroundedZoom;
      continue;
    }
    ASSERT_TRUE(step) << c.unroundedZoom;
    EXPECT_EQ(step->kind, ThumbZoomStep::Kind::setZoom);
    EXPECT_EQ(step->zoom, *c.sent) << c.unroundedZoom;
  }
}

TEST(ZoomThumbDrag, TheFocusPointKeepsItsScreenPosition) {
  const common::GeoPoint centre{47, 8};
  const common::PlanePoint c = common::webMercatorFraction(centre);
  // The plane spans the world as 0 to 1 with y growing downwards. At zoom 10 the world is 256 *
  // 1024 px wide, so this lies 100 px right of the centre and 60 px above it.
  const common::PlanePoint focus{c.x + 100.0 / (256 * 1024), c.y - 60.0 / (256 * 1024)};
  ZoomThumbDrag drag;
  drag.start(10, centre, focus);
  // One twelfth of the height upwards is exactly one level. The world doubles in pixels, so the
  // centre has to move half way to the focus for the focus to stay put on screen.
  const auto step = drag.update(-700.0 / 12, 700, kDefault, false);
  ASSERT_TRUE(step && step->point);
  EXPECT_DOUBLE_EQ(step->zoom, 11);
  // At zoom 11 the focus stays 100 px right and 60 px up of the new centre.
  const common::PlanePoint t = common::webMercatorFraction(*step->point);
  EXPECT_NEAR((focus.x - t.x) * 256 * 2048, 100, 1e-6);
  EXPECT_NEAR((t.y - focus.y) * 256 * 2048, 60, 1e-6);
  // An engine that zooms about a point gets the focus itself.
  drag.start(10, centre, focus);
  const auto around = drag.update(-700.0 / 12, 700, kDefault, true);
  ASSERT_TRUE(around && around->point);
  EXPECT_EQ(around->kind, ThumbZoomStep::Kind::zoomAround);
  // The point went from plane to degrees and back, hence a tolerance instead of equality.
  const common::PlanePoint f = common::webMercatorFraction(*around->point);
  EXPECT_NEAR(f.x, focus.x, 1e-12);
  EXPECT_NEAR(f.y, focus.y, 1e-12);
}

}  // namespace
}  // namespace orvane::map
