/*
 * Shows live aircraft on a page and turns its view to the selected one. refreshAircraftOverlay()
 * sets up one feed listener and one repeating timer while aircraft are wanted, both held by a
 * child object of the page. Both lead to the same refresh, which updates the scene's aircraft and
 * then aims. Aiming finds the selected aircraft in the feed's copy, moves it on to the present and
 * writes yaw and pitch into the page's pose. Callbacks that run later hold a guarded page pointer
 * and check it first.
 */
#include "viewfinder/page/ui/viewfinder_aircraft.h"

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "common/geo/local_frames.h"
#include "map/pins/camera_pin_setters.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation_clock.h"
#include "viewfinder/overlays/aircraft_overlay_feed.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/page/core/map_camera_reactions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_vehicles.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/scene_loading/core/aircraft_sky_entries.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"

namespace orvane::viewfinder {
namespace {

constexpr std::chrono::seconds kRefreshPeriod{2};
constexpr double kFeetToMetres = 0.3048;
constexpr double kLowestPitch = -0.7;
constexpr double kDegrees = 180 / std::numbers::pi;

// The page's following of the live feed: its listener and its refresh
// timer, each or none. Lives as a child of the page and goes with it.
class AircraftFollowing : public QObject {
 public:
  explicit AircraftFollowing(QObject* page) : QObject(page) {}
  platform::ListenerHandle feedListening;
  platform::ListenerHandle refreshTimer;
};

// The following is kept only among the page's children, so finding it there means the page is
// following. dynamic_cast is used because the class has no Q_OBJECT, which qobject_cast needs.
AircraftFollowing* followingOf(ViewfinderPage& page, bool make) {
  for (QObject* child : page.children()) {
    if (auto* following = dynamic_cast<AircraftFollowing*>(child)) return following;
  }
  return make ? new AircraftFollowing(&page) : nullptr;
}

// What a refresh of the page's aircraft does: the aircraft in the scene
// follow the feed, the view the selected one.
void refreshPageAircraftAim(QPointer<ViewfinderPage> page) {
  if (!page || !page->state().mounted) return;
  refreshPageAircraft(*page);
  aimAtSelectedAircraft(*page);
}

// Each round arms one call, and that call arms the next. The following is looked up afresh every
// time, so once stopLiveAircraftFeed() has deleted it the chain ends here.
void armRefresh(QPointer<ViewfinderPage> page) {
  AircraftFollowing* following = page ? followingOf(*page, false) : nullptr;
  if (following == nullptr) return;
  following->refreshTimer = platform::ui::AnimationClock::current().callAfter(kRefreshPeriod, [page] {
    armRefresh(page);
    refreshPageAircraftAim(page);
  });
}

// Where an aim goes over the page's background: the street view carries the
// view, a photo holds it.
ViewTurnRoute aimRouteOf(const ViewfinderPage& page) {
  return aimRequestRoute(page.state().background, page.streetView() != nullptr);
}

}  // namespace

bool liveAircraftOverlayWanted(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  return state.pageActive() && state.params.liveOverlays &&
         OverlayPreferences::instance().aircraftMode != AirplaneOverlayMode::off;
}

void refreshAircraftOverlay(ViewfinderPage& page) {
  if (!page.state().mounted) return;
  const bool wanted = liveAircraftOverlayWanted(page);
  if (page.skyOverlay() != nullptr) page.skyOverlay()->setAircraftShown(wanted);
  if (!wanted) {
    stopLiveAircraftFeed(page);
    // The scene's aircraft go with the overlay's.
    refreshPageAircraft(page);
    // A page for live aircraft that no longer wants them gives the overlay's feed back.
    if (page.state().params.liveOverlays) aircraftOverlayFeed().stop();
    return;
  }
  QPointer<ViewfinderPage> self(&page);
  // The listener and the timer come once, together.
  if (followingOf(page, false) == nullptr) {
    AircraftFollowing* following = followingOf(page, true);
    const AircraftOverlayFeedPort& port = aircraftOverlayFeedPort.get();
    if (port.listenToFeed) following->feedListening = port.listenToFeed([self] { refreshPageAircraftAim(self); });
    armRefresh(self);
  }
  refreshPageAircraftAim(self);
}

void stopLiveAircraftFeed(ViewfinderPage& page) {
  // Deleting the object drops the feed listener and the timer together. A second call finds none
  // and does nothing.
  if (AircraftFollowing* following = followingOf(page, false)) delete following;
}

void aimAtSelectedAircraft(ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  // Only a heading and a pitch together hold the view; with just one of them given, the aim still
  // goes ahead.
  if (state.params.initialHeading && state.params.initialPitch) return;
  const AircraftOverlayFeedPort& port = aircraftOverlayFeedPort.get();
  const std::optional<std::string> selected = port.selectedAircraftId ? port.selectedAircraftId() : std::nullopt;
  if (!selected || aimRouteOf(page) == ViewTurnRoute::keep) return;
  const AircraftOverlayFeed& feed = aircraftOverlayFeed();
  const std::vector<common::LiveAircraft>& aircraft = feed.feedCopy().aircraft;
  const auto found = std::find_if(aircraft.begin(), aircraft.end(),
                                  [&](const common::LiveAircraft& one) { return one.id == *selected; });
  if (found == aircraft.end()) return;
  // The age of the feed's copy in seconds. The aircraft is flown on by that much when the port can
  // do so, else its last reported position is used.
  const double ahead = feed.secondsSinceFeedCopy(base::DateTime::now());
  aimAtAircraft(page, port.extrapolateAircraft ? port.extrapolateAircraft(*found, ahead) : *found);
}

void aimAtAircraft(ViewfinderPage& page, const common::LiveAircraft& aircraft) {
  const ViewfinderPageState& state = page.state();
  if (!state.scene || !state.sceneLocation) return;
  const common::GeoPoint eye = *state.sceneLocation;
  const double eyeAltitude = state.scene->eyeAltitude;
  // The altitude comes in feet: 30000 ft becomes 9144 m. An aircraft without one is taken to be at
  // 0 m.
  const common::ApparentPosition seen =
      common::apparentDirectionToPoint(firstAltitudeFeet(aircraft).value_or(0) * kFeetToMetres, eyeAltitude,
                                       aircraft.latitude, eye.latitude, aircraft.longitude, eye.longitude);
  if (seen.rangeMetres < 1) return;
  if (state.selectedItem) {
    QPointer<ViewfinderPage> self(&page);
    // The selection is cleared after the frame and not within this call, so the page and its
    // selection are checked again by then. A frame is requested below so that the callback does
    // not depend on something else asking for one.
    platform::FrameScheduler::instance().addPostFrameCallback([self] {
      if (self && self->state().mounted && self->state().selectedItem) {
        self->update([](ViewfinderPageState& next) { next.selectedItem.reset(); });
      }
    });
    platform::FrameScheduler::instance().scheduleFrame();
  }
  // The pitch is the angle up from the eye, in radians: 1000 m higher at a range of 1000 m gives
  // about 0.785. Downward aims stop at -0.7, so 1000 m lower at 500 m, about -1.107, becomes -0.7.
  const double pitch =
      std::clamp(std::atan2(seen.up - eyeAltitude, seen.rangeMetres), kLowestPitch, std::numbers::pi / 2);
  const double yaw = seen.bearingRadians;
  page.update([&](ViewfinderPageState& next) {
    next.pose.yaw = yaw;
    next.pose.pitch = pitch;
  });
  if (aimRouteOf(page) == ViewTurnRoute::turnBackground) return;
  saveViewfinderAim(pitch, yaw);
  const bool plainFisheye =
      state.pose.projection == ViewfinderProjection::fisheye && !state.panoramaMode && !state.aerialMode;
  // Adding 360 before the remainder brings a negative yaw into range: -0.5 radians is about -28.6
  // degrees and becomes 331.4. A plain fisheye leaves the camera direction alone.
  if (!plainFisheye) map::setCameraDirectionDeg(std::fmod(yaw * kDegrees + 360, 360));
  page.sceneLoads().scheduleContentReload();
}

}  // namespace orvane::viewfinder
