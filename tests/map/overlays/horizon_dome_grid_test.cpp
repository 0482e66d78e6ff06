/*
 * Checks when the horizon dome grid appears, how it fades and what it draws. Layer flags, map
 * provider and the drag state of the time slider are shared values that together decide whether
 * the grid is wanted; the view follows them and animates its opacity, while its placement decides
 * whether the layer exists at all. Time moves only when a test advances the manual clock. The
 * painter is also run on plain images, without view or flags.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>

#include "map/overlays/horizon_dome_grid_view.h"
#include "map/painters/core/sky_direction.h"
#include "map/painters/horizon_dome_grid_painter.h"
#include "map/painters/painter_canvas.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_overlay_stack.h"
#include "map/surface/time_slider_drag.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

class HorizonDomeGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Flags, provider and drag state outlive a test, so each test begins from known values and
    // TearDown puts the flags and drag state back for whatever runs next in this process.
    resetHomeMapLayerFlagsForTesting();
    homeMapProviderChoice().setValue(HomeMapProvider::raster);
    timeSliderDragging().setValue(false);
  }
  void TearDown() override {
    timeSliderDragging().setValue(false);
    resetHomeMapLayerFlagsForTesting();
  }
  // The fixture owns the clock, so it is in place before a test creates its view and outlives that
  // view.
  platform::ui::ManualAnimationClock clock;
};

TEST_F(HorizonDomeGridTest, ShowsOnlyWhileTheSliderIsDraggedWithTheSunOrMoonOverlays) {
  auto& flags = homeMapLayerFlags();
  struct Case {
    const char* name;
    bool dragging, elevation, durade, sun, moon;
    HomeMapProvider provider;
    bool wanted;
  };
  // The grid needs the drag, the circles, the master switch and at least one of sun and moon, on a
  // provider other than windy. The first row meets all of these, and the rows that expect false
  // take away one condition at a time. The `durade` column feeds the master switch.
  const Case cases[] = {
      {"dragging", true, true, true, true, true, HomeMapProvider::raster, true},
      {"not dragged", false, true, true, true, true, HomeMapProvider::raster, false},
      {"windy", true, true, true, true, true, HomeMapProvider::windy, false},
      {"sun and moon off", true, true, true, false, false, HomeMapProvider::raster, false},
      {"moon only", true, true, true, false, true, HomeMapProvider::google, true},
      {"master switch off", true, true, false, true, true, HomeMapProvider::raster, false},
      {"circles off", true, false, true, true, true, HomeMapProvider::raster, false},
  };
  for (const auto& c : cases) {
    // Each row sets all the inputs, so nothing is carried over from the row before it.
    timeSliderDragging().setValue(c.dragging);
    flags.elevationCircles.setValue(c.elevation);
    flags.homeSkyOverlaysSwitch.setValue(c.durade);
    flags.sun.setValue(c.sun);
    flags.moon.setValue(c.moon);
    homeMapProviderChoice().setValue(c.provider);
    EXPECT_EQ(horizonDomeGridWanted(), c.wanted) << c.name;
  }
}

TEST_F(HorizonDomeGridTest, FadesInOverTheLayerWhileDragging) {
  QWidget host;
  host.resize(400, 400);
  MapOverlayStack stack(&host);
  stack.resize(400, 400);
  HorizonDomeGridView view(stack, 5, &host);
  // Placing the view adds the layer even though the slider is not dragged; it is there with
  // opacity 0, so the fade changes opacity alone.
  view.place(QPointF(200, 200), 120, 0, 0);
  ASSERT_TRUE(stack.hasLayer(HorizonDomeGridView::kLayerKey));
  EXPECT_EQ(view.opacity(), 0);
  // The flags left by the reset must already allow the grid, as the drag is the one input changed
  // here.
  timeSliderDragging().setValue(true);
  EXPECT_TRUE(view.wanted());
  // After 110 ms the fade is under way, and after 230 ms in all it has ended. The test thus bounds
  // the duration without fixing the curve.
  clock.advance(110ms);
  EXPECT_GT(view.opacity(), 0);
  EXPECT_LT(view.opacity(), 1);
  clock.advance(120ms);
  EXPECT_EQ(view.opacity(), 1);
  timeSliderDragging().setValue(false);
  clock.advance(230ms);
  EXPECT_EQ(view.opacity(), 0);
  // The same placement does not repaint; a new bearing does.
  const int updates = stack.updateRequests();
  // The count was read after the fade had ended, so neither animation nor placement may add to it
  // here.
  view.place(QPointF(200, 200), 120, 0, 0);
  EXPECT_EQ(stack.updateRequests(), updates);
  view.place(QPointF(200, 200), 120, 30, 0);
  EXPECT_GT(stack.updateRequests(), updates);
  ASSERT_TRUE(view.painter());
  EXPECT_EQ(view.painter()->fields().directionLabels.size(), 8);
  // Without a centre there is nowhere to draw, and the layer goes away altogether instead of
  // staying at opacity 0.
  view.place(std::nullopt, 120, 30, 0);
  EXPECT_FALSE(stack.hasLayer(HorizonDomeGridView::kLayerKey));
}

TEST_F(HorizonDomeGridTest, StylesFollowTheMapType) {
  const auto satellite = horizonDomeGridStyle(HomeMapType::satellite);
  EXPECT_EQ(satellite.mainColour, QColor(Qt::white));
  ASSERT_TRUE(satellite.haloColour);
  // An alpha of 153 out of 255 makes the halo 60 percent opaque. It belongs to the styles for
  // imagery; the standard style has no halo and relies on a label background.
  EXPECT_EQ(satellite.haloColour->alpha(), 153);
  EXPECT_EQ(horizonDomeGridStyle(HomeMapType::hybrid), satellite);
  const auto standard = horizonDomeGridStyle(HomeMapType::standard);
  EXPECT_FALSE(standard.haloColour);
  EXPECT_EQ(standard.labelBackground.alpha(), 217);
  EXPECT_EQ(horizonDomeGridStyle(HomeMapType::terrain), standard);
}

// Builds the painter with a fixed centre, radius and style, so two results differ only in bearing,
// tilt or labels. The projection lambda copies bearing and tilt because the painter outlives this
// call.
HorizonDomeGridPainter gridPainter(double bearing, double tilt, QStringList labels) {
  return HorizonDomeGridPainter({{200, 200},
                                 140,
                                 [=](double a, double h) { return skyDirectionOffset(a, h, bearing, tilt); },
                                 bearing,
                                 tilt,
                                 labels,
                                 1,
                                 horizonDomeGridStyle(HomeMapType::satellite)});
}

TEST_F(HorizonDomeGridTest, PaintsRingsTicksAndLabels) {
  const QStringList labels{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  // The background colour makes the white lines of the satellite style show up in the snapshot.
  const QImage image = testing::paintCanvas({400, 400}, [&](QPainter& p, QSizeF size) {
    gridPainter(30, 0, labels).paint(p, size);
  }, QColor(0x30, 0x50, 0x40));
  testing::saveSnapshot(image, "horizon_dome_grid");
  const QImage tilted = testing::paintCanvas({400, 400}, [&](QPainter& p, QSizeF size) {
    gridPainter(0, 50, labels).paint(p, size);
  }, QColor(0x30, 0x50, 0x40));
  testing::saveSnapshot(tilted, "horizon_dome_grid_tilted");
  // Nothing without a radius; fewer labels are not repeated.
  auto none = HorizonDomeGridPainter({{200, 200}, 0, {}, 0, 0, labels, 1, {}});
  EXPECT_TRUE(testing::blank(testing::paintCanvas({400, 400}, [&](QPainter& p, QSizeF s) { none.paint(p, s); })));
  // Each call builds a new projection lambda, yet equal values must not ask for a repaint. One
  // changed label list or a tilt differing by 1 is enough to ask for one.
  EXPECT_FALSE(gridPainter(30, 0, labels).shouldRepaint(gridPainter(30, 0, labels)));
  EXPECT_TRUE(gridPainter(30, 0, labels).shouldRepaint(gridPainter(30, 0, {"N"})));
  EXPECT_TRUE(gridPainter(30, 1, labels).shouldRepaint(gridPainter(30, 0, labels)));
}

}  // namespace
}  // namespace orvane::map
