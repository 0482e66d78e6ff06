#include "root/startup/install_ports.h"

#include <string>
#include <vector>

#include "common/state/core/port_registry.h"
#include "platform/core/log.h"
#include "root/startup/install_account.h"
#include "root/startup/install_account_sheet.h"
#include "root/startup/install_aerospace_rockets.h"
#include "root/startup/install_aerospace_satellites.h"
#include "root/startup/install_alignment_run.h"
#include "root/startup/install_alignment_tab.h"
#include "root/startup/app_modules.h"
#include "root/startup/install_ar_capture.h"
#include "root/startup/install_astro_calendar.h"
#include "root/startup/install_common_alignment_peaks.h"
#include "root/startup/install_common_date_label_sky_events.h"
#include "root/startup/install_common_device_place.h"
#include "root/startup/install_common_ephemeris_settings.h"
#include "root/startup/install_common_map_start.h"
#include "root/startup/install_common_map_taps.h"
#include "root/startup/install_common_sky_cards.h"
#include "root/startup/install_date_time_pages.h"
#include "root/startup/install_date_time_panel.h"
#include "root/startup/install_day_night.h"
#include "root/startup/install_deep_links.h"
#include "root/startup/install_eclipse_overlay.h"
#include "root/startup/install_elevation_services.h"
#include "root/startup/install_user_data_marker_editor_models.h"
#include "root/startup/install_ephemeris_page.h"
#include "root/startup/install_ephemeris_state.h"
#include "root/startup/install_equipment.h"
#include "root/startup/install_feature_help.h"
#include "root/startup/install_camera_report.h"
#include "root/startup/install_camera_activity.h"
#include "root/startup/install_feedback.h"
#include "root/startup/install_front_page.h"
#include "root/startup/install_geocoders.h"
#include "root/startup/install_geodata_imagery.h"
#include "root/startup/install_home_map.h"
#include "root/startup/install_home_map_camera.h"
#include "root/startup/install_aerospace_station_transit_layer.h"
#include "root/startup/install_home_map_overlays.h"
#include "root/startup/install_user_data_tracks_recording.h"
#include "root/startup/install_home_map_views.h"
#include "root/startup/install_home_menu.h"
#include "root/startup/install_model_review.h"
#include "root/startup/install_measure_tools.h"
#include "root/startup/install_home_background_work.h"
#include "root/startup/install_home_page.h"
#include "root/startup/install_user_data_sync_activity.h"
#include "root/startup/install_home_rail_map.h"
#include "root/startup/install_home_search_hits.h"
#include "root/startup/install_l10n.h"
#include "root/startup/install_map_layers.h"
#include "root/startup/install_map_legend.h"
#include "root/startup/install_map_plan_links.h"
#include "root/startup/install_map_selection_pins.h"
#include "root/startup/install_map_tap_point_offer.h"
#include "root/startup/install_map_offline_translation.h"
#include "root/startup/install_map_web_map_key_check.h"
#include "root/startup/install_user_data_threed_tiles.h"
#include "root/startup/install_marker_taps.h"
#include "root/startup/install_map_marker_editor.h"
#include "root/startup/install_markers.h"
#include "root/startup/install_night_sky.h"
#include "root/startup/install_pins.h"
#include "root/startup/install_places.h"
#include "root/startup/install_provider_credentials.h"
#include "root/startup/install_search_sheet.h"
#include "root/startup/install_selection_sheets.h"
#include "root/startup/install_server_markers.h"
#include "root/startup/install_sky_objects.h"
#include "root/startup/install_sky_search.h"
#include "root/startup/install_sky_weather_tabs.h"
#include "root/startup/install_user_data_coordinate_text.h"
#include "root/startup/install_start_links.h"
#include "root/startup/install_time_row.h"
#include "root/startup/install_time_strip.h"
#include "root/startup/install_time_zones.h"
#include "root/startup/install_timelapse_astro_tabs.h"
#include "root/startup/install_viewfinder_ar_overlay.h"
#include "root/startup/install_viewfinder_date_panel.h"
#include "root/startup/install_planning_meteor_showers.h"
#include "root/startup/install_user_data_lists.h"
#include "root/startup/install_user_data_track_actions.h"
#include "root/startup/install_user_data_tracks.h"
#include "root/startup/install_viewfinder_scene.h"
#include "root/startup/install_planning_eclipse_catalogue.h"
#include "root/startup/install_aerospace_station_passes.h"
#include "root/startup/install_aerospace_station_transits.h"
#include "root/startup/install_user_data_landmark_plans.h"
#include "root/startup/install_planning_constellation_card.h"
#include "root/startup/install_weather_tides.h"
#include "root/startup/install_offline_regions.h"

namespace orvane::root {

void installPorts() {
  installL10nPorts();
  // The areas that register themselves depend on no other installer.
  registerAppModules();
  installAccountPorts();
  installAccountSheetPorts();
  installEquipmentPorts();
  installFeatureHelp();
  installSearchSheetPorts();
  installFeedbackPorts();
  installCameraReportPorts();
  installCameraActivityPorts();
  installArCapturePorts();
  installViewfinderArOverlayPorts();
  installFrontPagePorts();
  // The keys come before the home map, whose restore reads them.
  installProviderCredentialsPorts();
  installHomeMapCameraPorts();
  installPinPorts();
  installHomeMenuPorts();
  installModelReviewPorts();
  installMeasureToolPorts();
  installAstroCalendarPorts();
  installViewfinderScenePorts();
  installTrackListPage();
  installTrackActionServices();
  installListMapServices();
  installPlanListPage();
  installMarkerListPages();
  installViewfinderDatePanelPorts();
  installSkyEventFormatPorts();
  installCoordinateTextReader();
  installHomePagePorts();
  installHomeBackgroundWorkPorts();
  installUserDataSyncActivity();
  installHomeRailMapPorts();
  installHomeMapPorts();
  installOfflineRegionsPorts();
  installMapLayersPorts();
  installDayNightPorts();
  installEphemerisSettingsPorts();
  installMapLegendPorts();
  installMarkerPorts();
  installMapMarkerEditorPort();
  installNightSkyPorts();
  installServerMarkerPorts();
  installSelectionSheetPorts();
  installHomeMapViewPorts();
  installTrackRecordingOverlay();
  installMapTapPointOfferPorts();
  installDeepLinkPorts();
  installTimeZonePorts();
  installEclipseOverlayPorts();
  installElevationServicePorts();
  installMarkerEditorModelPorts();
  installAlignmentTabPorts();
  installAlignmentRunPorts();
  installHomeMapOverlayPorts();
  // After the map layers, whose ports they complete.
  installAerospaceStationTransitLayerPorts();
  installAerospaceRocketPorts();
  // After the selection sheets, whose map services it completes.
  installMarkerTapPorts();
  installDateTimePanelPorts();
  installTimeRowPorts();
  installTimeStripSections();
  installDateTimePagesPorts();
  installTimelapseAstroTabs();
  installSkyWeatherTabs();
  installEphemerisPagePorts();
  installEphemerisStatePorts();
  // After the ephemeris page, whose hooks it completes.
  installSkySearchPorts();
  installPlanningMeteorShowers();
  installPlanningConstellationCard();
  installAerospaceStationPasses();
  installPlanningEclipseCatalogue();
  installAerospaceStationTransits();
  installLandmarkPlans();
  installPlacesPorts();
  installSkyObjectSearchPorts();
  installSatellitePassPorts();
  installAerospaceRocketLaunchViews();
  installGeocoderPorts();
  installGeodataImageryPorts();
  installDevicePlacePorts();
  installMapStartPorts();
  installMapTapPorts();
  installAlignmentPeakPorts();
  installSkyCardPorts();
  installStartLinkPorts();
  installMapPlanLinkPorts();
  installHomeSearchHitPorts();
  installSelectionSheetPinServices();
  installWebMapKeyCheckPorts();
  installThreeDTilesPorts();
  installOfflineTranslationPorts();
  installWeatherTidesPorts();
  const std::vector<std::string> empty = common::PortRegistry::instance().emptyRequiredPorts();
  if (empty.empty()) return;
  std::string names;
  for (const std::string& name : empty) names += (names.empty() ? "" : ", ") + name;
  platform::logLine("[startup] required ports without a provider: " + names);
}

}  // namespace orvane::root
