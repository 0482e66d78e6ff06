/*
 * Supplies the scene loader with what it needs to bring track vehicles and aircraft up to date:
 * the times, the overlay mode, the feed, the sky bodies and the view's focal length. Both
 * refreshes do nothing on an unmounted or sky-only page. The values are passed as callbacks, so
 * the loader reads them when it needs them, and those that need the page hold a guarded pointer
 * because the page may be gone by then.
 */
#include "viewfinder/page/ui/viewfinder_vehicles.h"

#include <QPointer>
#include <cmath>
#include <numbers>

#include "common/context/planning_context.h"
#include "viewfinder/overlays/aircraft_overlay_feed.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/viewfinder_aircraft.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/scene_loading/core/view_measures.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"

namespace orvane::viewfinder {

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

// Passed to the loader as a function, so a changed preference counts from the next time it asks. A
// value outside the three modes reads as off.
SceneAircraftMode sceneAircraftMode() {
  switch (OverlayPreferences::instance().aircraftMode) {
    case AirplaneOverlayMode::off:
      return SceneAircraftMode::off;
    case AirplaneOverlayMode::all:
      return SceneAircraftMode::all;
    case AirplaneOverlayMode::transits:
      return SceneAircraftMode::transits;
  }
  return SceneAircraftMode::off;
}

}  // namespace

double pageViewFocalLength(const ViewfinderPage& page) {
  const ViewfinderCameraPose& pose = page.state().pose;
  return rectilinearFocalLengthMm(pose.projection, pose.fieldOfView, frameWidthMm(page.frameInputs()));
}

void refreshPageTrackVehicles(ViewfinderPage& page) {
  if (!page.state().mounted || page.state().skyOnly()) return;
  QPointer<ViewfinderPage> self(&page);
  // Once the page is gone the focal length reads as 0, the same value that a view without a
  // rectilinear projection gives.
  page.sceneLoads().refreshTrackVehicles(
      appTrackVehiclesRefreshSources([self] { return self ? pageViewFocalLength(*self) : 0.0; }));
}

void refreshPageAircraft(ViewfinderPage& page) {
  if (!page.state().mounted || page.state().skyOnly()) return;
  QPointer<ViewfinderPage> self(&page);
  const AircraftOverlayFeedPort& port = aircraftOverlayFeedPort.get();
  // The callback for the selected aircraft keeps its own copy of the port's function and answers
  // none when that function is unset.
  page.sceneLoads().refreshSceneAircraft({
      .planningTimeMs =
          [] { return common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(); },
      .nowMs = [] { return base::DateTime::now().millisecondsSinceEpoch(); },
      .mode = sceneAircraftMode,
      .pageShowsAircraft = [self] { return self && liveAircraftOverlayWanted(*self); },
      .startFeed =
          [self](double latitude, double longitude, double altitude) {
            // The feed is not started on behalf of a page that has been destroyed.
            if (!self) return;
            const ViewfinderCameraPose& pose = self->state().pose;
            // The pose is in radians and the feed gets degrees. Adding 360 before the remainder
            // brings a negative yaw into 0 to 360: -90 becomes 270, and 90 stays 90. The pitch
            // keeps its sign.
            aircraftOverlayFeed().start({latitude, longitude, altitude},
                                        {std::fmod(pose.yaw * kDegrees + 360, 360), pose.pitch * kDegrees});
          },
      .skyEntries = [] { return aircraftOverlayFeed().entries(); },
      .sunAndMoon =
          [] {
            const auto& numbers = common::context::PlanningContext::instance().skyBodyPositions().numbers();
            return std::array<double, 4>{numbers.sunAzimuth, numbers.sunAltitude, numbers.moonAzimuth,
                                         numbers.moonAltitude};
          },
      .selectedAircraftId = [selected = port.selectedAircraftId] { return selected ? selected() : std::nullopt; },
      .viewFocalLength = [self] { return self ? pageViewFocalLength(*self) : 0.0; },
      // The page's own 2 s refresh of the aircraft overlay already turns the
      // view to the selected aircraft.
      .followSelectedAircraft = {},
      .aircraft = appSceneAircraftSources(),
  });
}

}  // namespace orvane::viewfinder
