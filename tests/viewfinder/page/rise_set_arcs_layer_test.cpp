/*
 * Checks where the sweeps of the Sun and Moon are drawn over a real page, and when they are not
 * drawn. The fixture fills the sweep port with its own tracks and a change counter, then opens a
 * page facing east once the pin, camera direction and elevation tile are set. The tests find the
 * layer among the page's children and compare its arcs with the horizon of that view. The switch,
 * the tracks and the page's configuration each empty the list in turn. The port, switch and map
 * state are shared, so the destructor deletes the page before putting them back.
 */
#include "viewfinder/page/ui/rise_set_arcs_layer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/value_notifier.h"
#include "support/scoped_port_fill.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/page/ports.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

// A level page at the mountain looking east, with the sweeps the test sets.
class RiseSetArcsLayerTest : public ::testing::Test {
 protected:
  RiseSetArcsLayerTest() {
    window.resize(960, 600);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    geodata::clearHgtMemoryCaches();
    setSweepEnabled(true);
  }
  ~RiseSetArcsLayerTest() override {
    // The page goes first, while the port, the tracks and the counter it may still read are alive;
    // those members are destroyed only after this body ends.
    delete page;
    setSweepEnabled(false);
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    geodata::clearHgtMemoryCaches();
  }
  void open(ViewfinderConfiguration params) {
    // The tile, pin and camera values must be in place before the page is built, as it takes its
    // first view and scene from them. The direction is in degrees from north, so 90 is east.
    testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 7);
    map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
    map::homeMapCameraState().cameraDirectionDeg.setValue(90);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    page = new ViewfinderPage(std::move(params), &window);
    window.layout()->addWidget(page);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    // Microtasks and events can each queue more of the other, so both are run several times before
    // the wait for the last render.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  }
  RiseSetArcsLayer* layer() const {
    // The layer has no accessor on the page, so it is found by type; the result is null if the
    // page has none.
    for (QWidget* child : page->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<RiseSetArcsLayer*>(child)) return found;
    }
    return nullptr;
  }

  // The year's sweeps as the sky range service would give them: the Sun
  // rising from 60 to 120 and setting 240..300, the Moon rising 50..130.
  std::vector<SweepTrack> tracks{{SweepBody::sun,
                                  {{SweepBody::sun, SweepDirection::rising, 60, 120, 365},
                                   {SweepBody::sun, SweepDirection::setting, 240, 300, 365}}},
                                 {SweepBody::moon, {{SweepBody::moon, SweepDirection::rising, 50, 130, 300}}}};
  platform::ValueNotifier<int> changes{0};
  // The port hands out a copy of `tracks` at each call but the address of `changes`, so both must
  // outlive the fill. They are declared before it and so destroyed after it.
  testing::ScopedPortFill<SweepTracksPort> sweeps{sweepTracksPort, [this](SweepTracksPort& port) {
                                                    port.sweepTracks = [this] { return tracks; };
                                                    port.sweepChanges = [this]() -> platform::Listenable* {
                                                      return &changes;
                                                    };
                                                  }};
  QWidget window;
  ViewfinderPage* page = nullptr;
};

TEST_F(RiseSetArcsLayerTest, TheSweepsLieAlongTheHorizonOfTheShownView) {
  open({.key = "vr"});
  RiseSetArcsLayer* arcs = layer();
  ASSERT_NE(arcs, nullptr);
  EXPECT_EQ(arcs->size(), page->skyOverlay()->size());
  EXPECT_TRUE(arcs->testAttribute(Qt::WA_TransparentForMouseEvents));
  const std::vector<RiseSetArc> drawn = arcs->layerArcs();
  // Looking level due east the setting Sun is behind the camera.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, SweepArcKind::sunrise);
  EXPECT_EQ(drawn[1].kind, SweepArcKind::moonrise);
  // A level view puts the horizon across the middle, and east (90°) at the
  // centre: the Sun's arc 3 px above that line, the Moon's 3 px below.
  const double middle = arcs->height() / 2.0;
  // All points are checked, not just the ends, so an arc that bends away from the horizon fails.
  for (const common::PlanePoint& point : drawn[0].polylines.front()) EXPECT_NEAR(point.y, middle - 3, 0.5);
  for (const common::PlanePoint& point : drawn[1].polylines.front()) EXPECT_NEAR(point.y, middle + 3, 0.5);
  bool centreCrossed = false;
  for (const common::PlanePoint& point : drawn[0].polylines.front()) {
    // The Sun's rising sweep, 60 to 120, has its middle at 90, the direction the camera faces. One
    // point within 10 px of the centre is enough.
    centreCrossed = centreCrossed || std::abs(point.x - arcs->width() / 2.0) < 10;
  }
  EXPECT_TRUE(centreCrossed) << "the rising Sun's arc runs through east";
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/viewfinder_rise_set_arcs.png"));

  // The switch off, or no sweep from the service: nothing is drawn.
  setSweepEnabled(false);
  EXPECT_TRUE(arcs->layerArcs().empty());
  setSweepEnabled(true);
  // Switching back on must bring both arcs into the painter without any events being run.
  EXPECT_EQ(arcs->arcPainter().arcs().size(), 2u);
  tracks.clear();
  // Clearing the vector tells nobody. Moving the counter from 0 to 1 is what announces the change
  // to the layer.
  changes.setValue(1);
  EXPECT_TRUE(arcs->layerArcs().empty());
  // The service's change replaced the painter at once.
  EXPECT_TRUE(arcs->arcPainter().arcs().empty());
}

TEST_F(RiseSetArcsLayerTest, TheSkyOnlyPageDrawsNoSweep) {
  // The same tracks are on offer and the switch is on, so the empty list comes from this page's
  // configuration.
  open({.sceneMode = ViewfinderSceneMode::skyOnly, .key = "airplane-simple-vr-body-50.0"});
  ASSERT_NE(layer(), nullptr);
  EXPECT_TRUE(layer()->layerArcs().empty());
}

}  // namespace
}  // namespace orvane::viewfinder
