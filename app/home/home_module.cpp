#include "home/home_module.h"

#include <QApplication>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/satellites/ports.h"
#include "home/banners/map_source_banners.h"
#include "home/callbacks/ports.h"
#include "home/date_time/date_time_registration.h"
#include "home/date_time/day_events/sky_targets_registration.h"
#include "home/date_time/ephemeris_page_registration.h"
#include "home/date_time/time_slider_state.h"
#include "home/front_page/front_page_registration.h"
#include "home/front_page/ui/routes.h"
#include "home/header/ui/routes.h"
#include "home/location/location_registration.h"
#include "home/menu/core/planning_tabs.h"
#include "home/menu/home_menu_registration.h"
#include "home/menu/ui/routes.h"
#include "home/offline_content/offline_content_registration.h"
#include "home/page/home_page_registration.h"
#include "home/page/home_selection_registration.h"
#include "home/plans/background_work_registration.h"
#include "home/plans/ui/routes.h"
#include "home/rail/rail_registration.h"
#include "home/save_shot/save_shot_flow.h"
#include "home/search/geocoders/geocoders_registration.h"
#include "home/search/search_registration.h"
#include "home/search/sky_objects/sky_hit_selection_registration.h"
#include "home/search/sky_objects/sky_object_search_registration.h"
#include "home/search/ui/routes.h"
#include "home/shell/home_page_slot.h"
#include "home/shell/overlay_selection_registration.h"
#include "home/sky_ranges/sweep_arcs_registration.h"
#include "home/sky_search/alignment_search_registration.h"
#include "home/sky_search/sky_search_views_registration.h"
#include "home/status/map_status_registration.h"
#include "home/status/status_registration.h"
#include "home/status/sync_activity.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "home/timers/second_ticker.h"
#include "home/ui/routes.h"
#include "home/viewfinder_community_registration.h"
#include "map/pins/alignment_watcher.h"
#include "map/state/home_map_camera.h"
#include "map/surface/home_map_settings_restore.h"
#include "map/surface/layers_after_first_frame.h"
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"
#include "planning/ephemeris/home_panel_request.h"
#include "planning/live_moon/ports.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"

namespace orvane::home {
namespace {

// The live Moon page's home-page check and its way to the ephemeris page's
// eclipse card; the eclipse path's start and message places; the satellite
// views' home-page check.
void registerFeatureHomeLinks() {
  planning::liveMoonHomePort.fill({
      .homePageExists = [] { return currentHomePage() != nullptr; },
      .openEclipses =
          [](const QWidget* context) {
            if (platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context)) {
              navigator->popUntil([](const platform::ui::Route&) { return false; });
            }
            TimeSliderState::instance().setTimeSliderPosition(0);
            TimeSliderState::instance().setTimeScaleStep(0);
            platform::FrameScheduler::instance().addPostFrameCallback([] {
              // The ephemeris page's astro tab opens its eclipse card directly.
              const std::optional<int> tab = planningTabIndexFor("planning.astro.eclipses");
              if (!tab) {
                platform::logLine("live moon: no planning tab holds the eclipses");
                return;
              }
              planning::HomePanelRequests::instance().publish(
                  {.featurePath = "ephemeris.astro.eclipses", .tabIndex = *tab, .openDirectly = true});
            });
            platform::FrameScheduler::instance().scheduleFrame();
          },
  });
  // The planning area's eclipse path, a layer of the run (eclipse_overlay_registration.h),
  // and where its messages show.
  postFirstFrameAttachments()[PostFirstFrameStep::eclipseOverlay] = [] { map::startLayerAfterFirstFrame("eclipse"); };
  planning::setEclipseOverlayMessageContexts({
      .homeScreenContextProvider = [] { return currentHomePage(); },
      .rootContext = [] { return QApplication::activeWindow(); },
  });
  aerospace::satelliteHomePort.fill(aerospace::SatelliteHomePort{
      .homePageExists = [] { return currentHomePage() != nullptr; },
      .setTimeScaleStep = [](double step) { TimeSliderState::instance().setTimeScaleStep(step); }});
}

// The registered layers of the run, each at its place among the post-frame
// work: the weather area's (night_sky_map_layer_registration.h,
// camera_cloud_map_layer_registration.h), the aerospace area's
// (aerospace_map_layers.h, rockets_registration.h) and the map's own
// (map_overlay_layers.h).
void startLayersOfTheRun() {
  PostFirstFrameAttachments& attachments = postFirstFrameAttachments();
  attachments[PostFirstFrameStep::rocketTrajectoryLayer] = [] { map::startLayerAfterFirstFrame("rockets"); };
  attachments[PostFirstFrameStep::cameraCloudLayer] = [] { map::startLayerAfterFirstFrame("camera_clouds"); };
  attachments[PostFirstFrameStep::nightSkyLayers] = [] {
    map::startLayerAfterFirstFrame("aurora");
    map::startLayerAfterFirstFrame("light_pollution");
  };
  attachments[PostFirstFrameStep::stationTransitLayer] = [] { map::startLayerAfterFirstFrame("station_transits"); };
  attachments[PostFirstFrameStep::liveSatelliteLayer] = [] { map::startLayerAfterFirstFrame("live_satellites"); };
  attachments[PostFirstFrameStep::liveAircraftLayer] = [] { map::startLayerAfterFirstFrame("live_aircraft"); };
  attachments[PostFirstFrameStep::userMarkerLayer] = [] { map::startLayerAfterFirstFrame("user_markers"); };
  attachments[PostFirstFrameStep::trackOverlay] = [] { map::startLayerAfterFirstFrame("tracks"); };
  attachments[PostFirstFrameStep::trackRecorder] = [] { map::startLayerAfterFirstFrame("recording_track_line"); };
}

// The home map's saved settings and layer switches, once every area has
// registered its layers, whose own switches the restore reads.
void restoreHomeMap() {
  // The controller knows the camera's target and zoom; the map view reports
  // no bearing or tilt to it, so the camera is saved north up and flat.
  map::startAlignmentWatcher();
  map::restoreHomeMapSettings([] {
    return map::HomeMapCameraReading{.target = map::homeMapCamera().currentCameraTarget(),
                                     .zoom = map::homeMapCamera().currentCameraZoom()};
  });
}

}  // namespace

void registerHomeAreaRoutes(platform::ui::RouteRegistry& registry) {
  home::registerHomeRoutes(registry);
  home::registerHomeMenuRoutes(registry);
  home::registerHomeSearchRoutes(registry);
  home::registerPlanRoutes(registry);
  home::registerHomeHeaderRoutes(registry);
  home::registerFrontPageRoutes(registry);
}

void registerHomeModule() {
  registerHomePage();
  registerRail();
  registerBackgroundWork();
  registerSearch();
  registerGeocoders();
  registerLocationServices();
  registerHomeSelection();
  registerMapStatus();
  registerSkyObjectSearchCatalogue();
  registerSweepArcs();
  registerSkyHitSelection();
  registerHomeMenu();
  registerFrontPage();
  registerFeatureToolCards();
  registerDateTime();
  registerEphemerisPage();
  registerFollowedSkyTargets();
  registerFeatureHomeLinks();
  registerStatusSync();
  registerSyncActivity();
  registerViewfinderAndCommunityServices();
  registerAlignmentSearch();
  registerSkySearchViews();
  registerMapSourceBanners();
  registerSaveShotFlow();
  registerOverlaySelectionWatcher();
  registerOfflineContent();
  homeCallbacksPort.fill({.startSecondTicker = &startSecondTicker});
  // The first frame attaches the live aircraft feed's listeners and loads
  // its source settings.
  postFirstFrameAttachments()[PostFirstFrameStep::liveAircraftFeed] = [] {
    aerospace::AircraftFeedPoller& poller = aerospace::AircraftFeedPoller::instance();
    if (poller.listenersAttached) return;
    poller.loadAircraftSourceSettings();
    poller.attachAircraftPollerListeners();
  };
  startLayersOfTheRun();
  restoreHomeMap();
}

}  // namespace orvane::home
