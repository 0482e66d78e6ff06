// What the viewfinder gives other areas through start-up: its published
// camera to the eclipse planner, and its sky-only view to the transit
// preview pane and the station pages' framing previews, each on real views.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aerospace/aircraft/ports.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/ui/framing_previews.h"
#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera_state.h"
#include "planning/eclipse_planner/eclipse_planner_hooks_registration.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/viewfinder_frame.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "planning/ephemeris/transit_preview/transit_preview_settings.h"
#include "planning/ephemeris/transit_preview/ui/transit_preview_host.h"
#include "planning/measure/measure_photo.h"
#include "planning/meteors/meteor_sky_selection.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/startup/viewfinder_to_aerospace.h"
#include "root/startup/viewfinder_to_planning.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_host.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::root {
namespace {

// Poses hold radians, while the planners and panes give degrees.
constexpr double kDegrees = 180 / std::numbers::pi;

// Puts a port back as the test found it.
template <typename Services>
class SavedPort {
 public:
  // The port is left empty, so a test sees just what the edge under test and its own code put in.
  explicit SavedPort(common::Port<Services>& port) : port_(port), saved_(port.exchange(std::nullopt)) {}
  ~SavedPort() { port_.exchange(std::move(saved_)); }
  SavedPort(const SavedPort&) = delete;
  SavedPort& operator=(const SavedPort&) = delete;

 private:
  common::Port<Services>& port_;
  std::optional<Services> saved_;
};

// Searches the whole tree below `root` but not `root` itself. The pointers are borrowed: the
// widgets stay with their parents.
template <typename T>
std::vector<T*> viewsOf(const QWidget* root) {
  std::vector<T*> found;
  // The pages declare no meta-object of their own: by dynamic_cast.
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

// A window in English; the edges' ports put back after each test.
class ViewfinderEdgesTest : public ::testing::Test {
 protected:
  // Builds an empty English window of 960 by 600 without margins, and clears any camera pin left
  // by an earlier test.
  ViewfinderEdgesTest() {
    window.resize(960, 600);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // A layout built with a widget as its parent installs itself there, so the tests reach it
    // through window.layout().
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    map::cameraPinLocation().setValue(std::nullopt);
  }
  // This body runs before the members are destroyed, so the views go while the ports still hold
  // what the test filled. After that the SavedPort members put the old content back.
  ~ViewfinderEdgesTest() override {
    // Direct children are enough: each deletes its own descendants, and a deeper search would list
    // widgets that are already gone by their turn.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    // A page can outlive the host that showed it, as in the transit pane test, and would then not
    // be among the window's children.
    viewfinder::closeUnhostedViewfinderPagesForTesting();
    platform::drainMicrotasks();
    // Objects given to deleteLater() wait for an event loop to return, which does not happen here,
    // so their deletion is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The measure services are a plain shared object and not a port, so they are put back by hand.
    planning::measurePhotoServices() = savedMeasure;
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    map::homeMapCameraState().cameraFocalMm.setValue(35);
  }

  // Microtasks, frames, deferred deletions and events can each queue work for the others, so four
  // rounds are run instead of one.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      platform::FrameScheduler::instance().pumpFrame();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  // Waits until every viewfinder page below `root` has painted its scene.
  void waitForPages(const QWidget* root) {
    // With no page below `root` the loop does nothing and passes, so a test that depends on a page
    // has to check for it as well. A failed assertion leaves this helper, not the test.
    for (viewfinder::ViewfinderPage* page : viewsOf<viewfinder::ViewfinderPage>(root)) {
      // The scene is loaded first and painted later: the canvas is asked about pending renders
      // once loading has ended and the settle has let it start one.
      ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
      settle();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
    }
  }
  void snapshot(QWidget* view, const char* name) {
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // Declared first and so destroyed last, after the ports below have their old content back; by
  // then the destructor has already removed its views.
  QWidget window;
  SavedPort<planning::EclipseViewfinderPort> eclipseViewfinder{planning::eclipseViewfinderPort};
  SavedPort<planning::EclipsePlannerHooks> eclipseHooks{planning::eclipsePlannerHooksPort};
  SavedPort<planning::ephemeris::TransitPreviewServicesPort> transitServices{
      planning::ephemeris::transitPreviewServicesPort};
  SavedPort<planning::MeteorsSkyShowerPort> meteors{planning::meteorsSkyShowerPort};
  // A copy, taken while the fixture is built and so before a test connects anything.
  planning::MeasurePhotoServices savedMeasure = planning::measurePhotoServices();
  SavedPort<aerospace::LiveAircraftStopPort> aircraftStop{aerospace::liveAircraftStopPort};
  SavedPort<aerospace::StationTransitViewfinderPort> stationViewfinder{aerospace::stationTransitViewfinderPort};
  SavedPort<aerospace::EmbeddedViewfinderPort> embedded{aerospace::embeddedViewfinderPort};
  SavedPort<aerospace::PassPreviewPort> passPreview{aerospace::passPreviewPort};
};

// With a 50 mm lens the horizontal field is 2 atan(36 / 100) = 39.6°: aimed
// east, 10° off is framed and 25° off is not; with the page closed every
// direction counts as framed.
TEST_F(ViewfinderEdgesTest, TheEclipsePlannerFramesInTheCameraTheOpenPagePublishes) {
  connectViewfinderToPlanning();
  planning::registerEclipsePlannerHooks();
  const planning::EclipsePlannerHooks& hooks = planning::eclipsePlannerHooksPort.get();
  // With no page open there is no camera to frame with, so even a direction below the horizon
  // counts as framed.
  EXPECT_FALSE(hooks.viewfinderOpen());
  EXPECT_TRUE(hooks.inViewfinderFrame(270, -40));

  // The aim and lens are set before the page is made, because it opens with the map camera's
  // values; the 50 mm check below confirms it.
  map::homeMapCameraState().cameraDirectionDeg.setValue(90);
  map::homeMapCameraState().cameraPitchDeg.setValue(0);
  map::homeMapCameraState().cameraFocalMm.setValue(50);
  auto* page = new viewfinder::ViewfinderPage({.key = "vr"}, &window);
  window.layout()->addWidget(page);
  window.show();
  waitForPages(&window);
  ASSERT_TRUE(viewfinder::publishedViewfinderView().value());
  EXPECT_NEAR(viewfinder::publishedViewfinderView().value()->focalLength35, 50, 1e-6);
  EXPECT_TRUE(hooks.viewfinderOpen());
  struct Case {
    double azimuth, altitude;
    bool framed;
  };
  // Half the field is atan(36 / 100) = 19.8°, so 109.7 (19.7° off) is inside and 110 (20° off) is
  // outside. An altitude of 25 is further off than even this wider half of the frame.
  for (const Case c : {Case{90, 0, true}, Case{100, 0, true}, Case{109.7, 0, true}, Case{110, 0, false},
                       Case{115, 0, false}, Case{90, 25, false}, Case{270, 0, false}}) {
    EXPECT_EQ(hooks.inViewfinderFrame(c.azimuth, c.altitude), c.framed) << c.azimuth << ", " << c.altitude;
  }

  // Closing the page has to withdraw the published camera; 115 was outside the frame a moment ago
  // and is framed again below.
  delete page;
  EXPECT_FALSE(hooks.viewfinderOpen());
  EXPECT_TRUE(hooks.inViewfinderFrame(115, 0));
}

// A longitude where it is local solar noon now: on the equator the Sun then
// stands high, so the pane focuses it.
double noonLongitude() {
  const base::DateTime now = base::DateTime::now().toUtc();
  // The Sun moves 15 degrees an hour: at 15:00 UTC, (12 - 15) * 15 = -45, so it is noon at 45
  // degrees west. This is mean solar time, which can be some 16 minutes, or 4 degrees, from true
  // noon; that is close enough for a high Sun.
  double longitude = (12 - (now.hour() + now.minute() / 60.0)) * 15;
  if (longitude > 180) longitude -= 360;
  if (longitude < -180) longitude += 360;
  return longitude;
}

TEST_F(ViewfinderEdgesTest, TheTransitPanesSkyViewIsTheSkyOnlyViewfinderAimedAtTheTarget) {
  // What the pane's other providers put in the port before stays there.
  planning::ephemeris::transitPreviewServicesPort.fill({.liveAircraftLayerOn = [] { return true; }});
  connectViewfinderToPlanning();
  const planning::ephemeris::TransitPreviewServicesPort& services =
      planning::ephemeris::transitPreviewServicesPort.get();
  // The first member comes from the fill above and the second from the viewfinder edge, so
  // connecting must add to the port and not replace it.
  ASSERT_TRUE(services.liveAircraftLayerOn && services.buildSkyView);

  const common::GeoPoint pin{0.0, noonLongitude()};
  common::setPlanningLocation(pin);
  map::cameraPinLocation().setValue(pin);
  // A focal length saved earlier would be loaded by the next call, so it is removed first.
  platform::Preferences::instance().remove("vf_airplanePreviewFocalMm");
  planning::ephemeris::loadTransitPreviewSettings();
  window.resize(420, 800);
  auto* pane = new planning::ephemeris::TransitPreviewHost(
      {planning::ephemeris::SkyTargetKind::sun, planning::ephemeris::SkyTargetKind::moon}, {}, &window);
  // The pane is a child of the window but not in its layout, so it needs a size and place of its
  // own.
  pane->setGeometry(10, 10, 400, 600);
  window.show();
  pane->show();
  settle();
  ASSERT_TRUE(pane->focusedTarget());
  EXPECT_EQ(pane->focusedTarget()->id, "sun");
  waitForPages(pane);
  const std::vector<viewfinder::ViewfinderPage*> pages = viewsOf<viewfinder::ViewfinderPage>(pane);
  ASSERT_EQ(pages.size(), 1u);
  const viewfinder::ViewfinderPageState& state = pages.front()->state();
  EXPECT_EQ(state.params.key, pane->skyViewKey());
  EXPECT_TRUE(state.skyOnly());
  ASSERT_TRUE(state.params.location);
  EXPECT_EQ(*state.params.location, map::activePinLocation());
  // The pane follows the Sun as time passes; the view keeps the aim it opened with.
  EXPECT_NEAR(std::fmod(state.pose.yaw * kDegrees + 360, 360), pane->focusedTarget()->azimuth, 0.05);
  // The Sun's altitude changes by at most a quarter degree a minute, so 0.05 degrees allows for
  // about 12 seconds between the view's opening and the pane's latest value.
  EXPECT_NEAR(state.pose.pitch * kDegrees, pane->focusedTarget()->altitude, 0.05);
  EXPECT_FALSE(viewfinder::publishedViewfinderView().value()) << "the sky view is not the camera's view";
  EXPECT_TRUE(state.params.liveOverlays) << "a body's preview shows the live aircraft too";
  EXPECT_EQ(pages.front()->findChild<QWidget*>("viewfinderBack"), nullptr) << "an embedded view has no back button";
  snapshot(pane, "transit_preview_sky_view");

  // An aircraft target fixes no direction: the view follows the live aircraft.
  QWidget* aircraft = services.buildSkyView("airplane-simple-vr-aircraft-200.0", std::nullopt, 200, &window);
  // The port hands back a plain QWidget, so the cast both checks that it is the viewfinder's host
  // and gives access to the page inside.
  const auto* host = dynamic_cast<viewfinder::ViewfinderPageHost*>(aircraft);
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(host->page()->state().params.liveOverlays);
  EXPECT_FALSE(host->page()->state().params.initialHeading);
  // The pane's next rebuild with the same key keeps that viewfinder.
  viewfinder::ViewfinderPage* kept = host->page();
  // Deleting the host must leave its page alive without one, ready for the next build with the
  // same key. The pointer kept above is just compared afterwards, so a newly made page would show
  // up as a difference.
  delete aircraft;
  QWidget* again = services.buildSkyView("airplane-simple-vr-aircraft-200.0", std::nullopt, 200, &window);
  EXPECT_EQ(dynamic_cast<viewfinder::ViewfinderPageHost*>(again)->page(), kept);
}

TEST_F(ViewfinderEdgesTest, TheStationPassPreviewShowsTheSkyOnlyViewfinderAndThePlannerOffersIt) {
  connectViewfinderToAerospace();
  EXPECT_TRUE(aerospace::passPreviewPort.get().buildPreview) << "the pass planner offers its VR preview";

  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  map::homeMapCameraState().cameraFocalMm.setValue(50);
  // A fixed time keeps the track the same whenever the test runs.
  const base::DateTime start = base::DateTime::utc(2026, 6, 1, 21, 30);
  const std::vector<aerospace::PassTrackPoint> track{{start, {300, 10}},
                                                     {start.add(base::Duration::seconds(5)), {290, 14}}};
  window.resize(480, 600);
  // The aim is the track's second point, so the checks below can tell it from the first one at
  // 300, 10. The preview has no parent until the layout takes it.
  auto* preview = new aerospace::StationPassShootPreview("ISS|1", track, aerospace::SkyAim{290, 14});
  window.layout()->addWidget(preview);
  // The stretch takes up the height the preview does not need, so its own size can be checked.
  // QLayout has no addStretch, hence the cast to the box layout the constructor installed.
  static_cast<QVBoxLayout*>(window.layout())->addStretch(1);
  window.show();
  settle();
  waitForPages(preview);
  const std::vector<viewfinder::ViewfinderPage*> pages = viewsOf<viewfinder::ViewfinderPage>(preview);
  ASSERT_EQ(pages.size(), 1u);
  const viewfinder::ViewfinderPageState& state = pages.front()->state();
  EXPECT_EQ(state.params.key, preview->key());
  EXPECT_TRUE(state.skyOnly());
  EXPECT_EQ(state.params.location, std::optional<common::GeoPoint>(aerospace::framingPreviewLocation()));
  // The yaw is compared without wrapping: the pose has to hold 290 degrees as given, not -70.
  EXPECT_NEAR(state.pose.yaw * kDegrees, 290, 1e-6);
  EXPECT_NEAR(state.pose.pitch * kDegrees, 14, 1e-6);
  EXPECT_TRUE(state.params.persistBackground) << "the pass preview keeps the chosen background";
  EXPECT_FALSE(state.params.liveOverlays);
  // A full frame is 36 by 24 mm, or 3 to 2, so a width of 480 gives 480 * 2 / 3 = 320.
  EXPECT_EQ(preview->size(), QSize(480, 320)) << "in the full frame's proportions";
  // A click on the preview reaches nothing under it.
  EXPECT_TRUE(pages.front()->parentWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
  snapshot(&window, "station_pass_shoot_preview");
}

}  // namespace
}  // namespace orvane::root
