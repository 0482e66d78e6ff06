/*
 * Connects the planning area to the rest of the app by filling shared tables and ports. Card pages
 * are stored as factories under string keys and the ephemeris tool's embedded views under an
 * EmbedKind, so pages are created when a factory is called and not during registration. Ports and
 * slots receive callbacks that read shared objects such as the planning context, the device
 * attitude and the camera connection when they run. registerPlanningModule() does all of this,
 * while registerPlanningAreaRoutes() separately adds the named pages to a route registry it is
 * given.
 */
#include "planning/planning_module.h"

#include <QPainter>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "camera/connections/camera_connection_manager.h"
#include "common/context/device_attitude.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/terrain/terrain_horizon_lookup.h"
#include "common/widgets/cards/feature_card_pages.h"
#include "map/pins/home_map_pin_settings.h"
#include "planning/alignment/alignment_tab_registration.h"
#include "planning/alignment/ui/alignment_results_pane.h"
#include "planning/deep_sky/ports.h"
#include "planning/deep_sky/ui/image_credits_page.h"
#include "planning/eclipse_catalogue/ui/eclipse_catalogue_view.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "planning/eclipse_overlay/eclipse_overlay_registration.h"
#include "planning/eclipse_planner/eclipse_planner_hooks_registration.h"
#include "planning/eclipse_planner/reminders/ui/eclipse_table_page_extras.h"
#include "planning/eclipse_planner/ui/eclipse_schedule_page.h"
#include "planning/eclipse_planner/ui/moon_exposure_page.h"
#include "planning/ephemeris/ephemeris_page_factory.h"
#include "planning/ephemeris/ephemeris_registration.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/transit_preview/transit_preview_registration.h"
#include "planning/ephemeris/ui/ephemeris_header_chip.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/exposure/framing/ui/focal_length_page.h"
#include "planning/exposure/ui/depth_of_field_calculator_body.h"
#include "planning/exposure/ui/exposure_calculator_page.h"
#include "planning/exposure/ui/light_meter_page.h"
#include "planning/exposure/storage_estimate.h"
#include "planning/exposure/timelapse/connected_timelapse_camera.h"
#include "planning/exposure/timelapse/ports.h"
#include "planning/exposure/ui/routes.h"
#include "planning/exposure/ui/star_trail_calculator.h"
#include "planning/sequencer/shoot_tool_preview.h"
#include "planning/sequencer/ui/sequence_panel.h"
#include "planning/sequencer/ui/timelapse_panel.h"
#include "planning/live_moon/ui/live_moon_page.h"
#include "planning/map_overlays/map_pins_registration.h"
#include "planning/measure/measure_aim_source.h"
#include "planning/measure/ui/angle_height_page.h"
#include "planning/measure/ui/photo_ruler_page.h"
#include "planning/measure/ui/reference_ruler_page.h"
#include "planning/measure/ui/shadow_height_page.h"
#include "planning/measure/ui/two_station_page.h"
#include "planning/measure/ui/vr_fit_height_page.h"
#include "planning/meteors/meteor_sky_selection.h"
#include "planning/meteors/ui/meteor_showers_panel.h"
#include "planning/milky_way/ui/milky_way_seeker_panel.h"
#include "planning/photo_calculators/camera/camera_remote_bodies.h"
#include "planning/photo_calculators/camera/ui/camera_settings_page.h"
#include "planning/photo_calculators/camera/ui/routes.h"
#include "planning/photo_calculators/panorama/ui/routes.h"
#include "planning/photo_calculators/polar/ui/routes.h"
#include "planning/photo_calculators/tools/ui/photo_metadata_card.h"
#include "planning/sky_events/calendar/ui/sky_event_icon.h"
#include "planning/sky_events/calendar_views/ports.h"
#include "planning/sky_events/sky_event_builder.h"
#include "planning/sky_events/sky_event_titles.h"
#include "planning/sky_services_registration.h"
#include "planning/sky_targets_registration.h"
#include "planning/portrait/sun_position_slot.h"
#include "planning/planets/ui/planets_tonight_panel.h"
#include "planning/portrait/ui/portrait_light_guide.h"
#include "planning/skyglow/ports.h"
#include "planning/skyglow/skyglow_dome_source.h"
#include "planning/skyglow/ui/skyglow_card_view.h"
#include "planning/summits/ui/cloud_sea_card.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

using common::widgets::featureCardPageFactory;

// The string keys are the contract with the cards: a key that differs from the one looked up
// leaves that card without its page. The lambdas return widgets without a parent, so whoever calls
// the factory has to take them over.
void registerExposureTools() {
  featureCardPageFactory("dof_calculator") = [] { return new DepthOfFieldCalculatorBody; };
  featureCardPageFactory("focal_length_calculator") = [] { return new FocalLengthPage; };
  featureCardPageFactory("exposure_calculator") = [] { return new ExposureCalculatorPage(); };
  featureCardPageFactory("light_meter_calculator") = [] { return new LightMeterPage(); };
  featureCardPageFactory("focus_stack_calculator") = &buildFocusStackToolPage;
  featureCardPageFactory("hyperlapse_calculator") = &buildHyperlapseToolPage;
  featureCardPageFactory("nd_calculator") = &buildNdFilterToolPage;
  // The key speaks of an ephemeris, but the page behind it is the multi-day sequence tool.
  featureCardPageFactory("multi_day_ephemeris") = &buildMultiDaySequenceToolPage;
  featureCardPageFactory("exif_tool") = &buildPhotoMetadataCard;
  featureCardPageFactory("panorama_calculator") = &buildPanoramaCalculatorToolPage;
  featureCardPageFactory("polar_alignment") = &buildPolarAlignmentToolPage;
  featureCardPageFactory("star_trail_calculator") = &buildStarTrailCalculatorToolPage;
  featureCardPageFactory("portrait_light") = &buildPortraitLightGuidePage;
  // The Planets card as a page of its own: the list, no selection swap.
  featureCardPageFactory("planets") = [] { return static_cast<QWidget*>(new PlanetsTonightPanel(false, true)); };
  // The portrait guide follows the Sun of the planning time and place.
  sunPositionSlot() = SunPositionReader{
      .read =
          [] {
            // Read from the planning context at each call, so the result follows its time and
            // place; only the two angles are copied out.
            const auto& numbers = common::PlanningContext::instance().skyBodyPositions().numbers();
            return SunSkyPosition{.azimuth = numbers.sunAzimuth, .altitude = numbers.sunAltitude};
          },
      .listen =
          [](std::function<void()> onChange) {
            // Subscribes to the same sky positions that `read` uses, so a listener can call `read`
            // for the new values. The returned handle belongs to the caller.
            return common::PlanningContext::instance().skyBodyPositions().addListener(std::move(onChange));
          },
  };
  featureCardPageFactory("timelapse_calculator") = &buildTimelapseCalculatorToolPage;
  featureCardPageFactory("sequence_calculator") = &buildSequenceCalculatorToolPage;
  // The tool pages' "Preview in VR" buttons show once this is filled.
  toolSelectionSlot() = applyShootToolSelection;
  // The storage views lead to the camera settings page instead of editing the format and size themselves.
  cameraSettingsOpener() = [](const QWidget* context) { openCameraSettingsPage(context); };
  // The auto exposure timelapse sheet reads the camera remote's connected camera.
  timelapseCameraPort.fill(
      {.connectedCamera = [] { return connectedTimelapseCamera(camera::CameraConnectionManager::instance()); }});
}

// The camera remote's connection help lists the database's bodies it controls.
void registerCameraBodies() { camera::cameraBodiesPort.fill(cameraRemoteBodies()); }

// Covers three separate needs: loading the dome for a place, asking for a place's sky brightness,
// and the card page that shows the dome.
void registerSkyglow() {
  // `force` is passed through unchanged, so the decision to load again stays with the caller.
  skyglowDomeLoaderPort.fill({
      .loadSkyglowDome = [](double latitude, double longitude,
                            bool force) { return getSkyglowAt(latitude, longitude, force); },
  });
  skyglowBrightnessRequestPort.fill({
      .requestBrightness =
          [](double latitude, double longitude) {
            // Starts the lookup and returns at once. The requester gets neither a result nor a
            // sign that it has ended, so it cannot wait for the brightness here.
            platform::runDetached(
                common::lookupSkyBrightness(common::LocationService::instance(), latitude, longitude));
          },
  });
  featureCardPageFactory("skyglow_dome") = [] { return new SkyglowCardView(); };
}

// Both inputs of the ephemeris tool's highlight notify through this.
platform::Listenable& eclipseHighlightChanges() {
  // A counter instead of a flag: each change of an input gives a new number, so two changes in a
  // row cannot cancel out. The value itself means nothing. Being static, it outlives the views
  // that hold the returned reference.
  static platform::ValueNotifier<int> changes{0};
  // Static as well, so the subscriptions are made once, at the first call, and are not dropped
  // when the function returns. It is declared after the counter and so is destroyed before it.
  static const auto listeners = platform::listenToAll(
      {&planning::EclipseOverlayInputs::instance().eclipsePathLayerEnabled,
       &planning::EclipseOverlayInputs::instance().ephemerisEclipseSectionOpen},
      [] { changes.setValue(changes.value() + 1); });
  return changes;
}

// The eclipse catalogue as embedded in the ephemeris tool, with a path toggle and a highlighted
// selection. The plain card page below uses default options and has neither of these set.
EclipseCatalogueView* ephemerisEclipseTool(QWidget* parent) {
  EclipseCatalogueView::Options options;
  options.extraControl = [](QWidget* pane) -> QWidget* { return new EclipsePathToggle(pane); };
  // Evaluated when the view asks, not when it is built. Either input is enough: with the path
  // layer off but the eclipse section open, the selection is still highlighted.
  options.highlightSelection = [] {
    const planning::EclipseOverlayInputs& inputs = planning::EclipseOverlayInputs::instance();
    return inputs.eclipsePathLayerEnabled.value() || inputs.ephemerisEclipseSectionOpen.value();
  };
  // Has to cover the same two inputs that `highlightSelection` reads, or the highlight would go
  // stale after a change. The pointer stays valid because the notifier is static.
  options.highlightChanges = &eclipseHighlightChanges();
  return new EclipseCatalogueView(std::move(options), parent);
}

void registerEclipses() {
  featureCardPageFactory("eclipse") = [] { return new EclipseCatalogueView({}); };
  ephemerisToolView(EmbedKind::eclipse) = [](const EmbedArguments&, QWidget* parent) {
    return ephemerisEclipseTool(parent);
  };
  // The selection flag lives in the shared overlay inputs and not in the view, so destroying the
  // view alone would leave it set.
  ephemerisToolCleanUp(EmbedKind::eclipse) = [] {
    planning::EclipseOverlayInputs::instance().eclipseSelectionFlag.setValue(false);
  };
  featureCardPageFactory("moon_exposure") = [] { return new MoonExposurePage(); };
  installEclipseTablePageExtras();
  registerEclipsePlannerHooks();
}

// The aim follows the view direction of the 3D view. The attitude notifies on
// any change; only a change of the elevation takes a sample.
AimSource viewDirectionAimSource() {
  // The lambdas capture the shared attitude object by reference, not this function's local name
  // for it, so they go on working after the return.
  auto& attitude = common::DeviceAttitude::instance();
  return {
      .elevation = [&attitude] { return attitude.viewAltitudeDeg(); },
      .heading = [&attitude] { return attitude.viewHeadingDeg(); },
      .listenToElevation =
          [&attitude](std::function<void()> listener) {
            // Holds the last elevation passed on, one per subscription. It starts at the current
            // value, so a first notification about something else is ignored. The shared pointer
            // lets copies of the callback work on the same value.
            auto last = std::make_shared<double>(attitude.viewAltitudeDeg());
            return attitude.addListener([&attitude, last, listener = std::move(listener)] {
              // Compared exactly, without a tolerance. With the elevation at 12.0, a turn of the
              // heading from 90 to 95 ends here; a move to 12.5 is stored and passed on.
              if (attitude.viewAltitudeDeg() == *last) return;
              *last = attitude.viewAltitudeDeg();
              // Called after the new elevation is stored, so a notification raised from inside the
              // listener is compared with the current value and does not repeat this one.
              listener();
            });
          },
      // The sheet's listener handle ends the following; nothing else is held.
      .release = [] {},
  };
}

// The height tools are plain pages; the hook at the end gives them their source of aim readings.
void registerMeasureTools() {
  featureCardPageFactory("angle_height") = buildAngleHeightPage;
  featureCardPageFactory("shadow_height") = buildShadowHeightPage;
  featureCardPageFactory("photo_height") = buildPhotoRulerPage;
  featureCardPageFactory("reference_height") = buildReferenceRulerPage;
  // Builds a new source at each call, and here the optional is filled every time.
  measureAimSourceHook() = [] { return std::optional<AimSource>(viewDirectionAimSource()); };
}

void registerCalendarRecords() {
  // The calendar's views draw its records with these icons.
  CalendarRecordPresentationPort records;
  // The context widget supplies language and formats, and the zone is looked up at each call, so a
  // title asked for again follows changed settings.
  records.title = [](const SkyEventRecord& record, double latitude, const QWidget* context) {
    return skyEventTitle(record, latitude, *common::appLocalizationsOf(context), common::formatContextOf(context),
                         currentEphemerisZone());
  };
  records.paintIcon = [](QPainter& painter, const QRectF& box, const SkyEventRecord& record, double size,
                         double latitude) {
    // The icon is made for whole pixels, so the wanted size is rounded first: 24.4 gives 24.
    const int side = static_cast<int>(std::lround(size));
    // The device's pixel ratio goes along, so the icon can be rendered sharply on a dense screen.
    const QPixmap icon = skyEventIcon(record, side, latitude, painter.device()->devicePixelRatioF());
    // Centres the icon in the box: with the centre at 50 and a side of 24 it starts at 38.
    // Dividing by 2.0 keeps the half pixel of an odd side, where an integer division would shift
    // the icon.
    painter.drawPixmap(QPointF(box.center().x() - side / 2.0, box.center().y() - side / 2.0), icon);
  };
  // The port is filled once both functions are set, and the local record is moved into it.
  calendarRecordPresentationPort.fill(std::move(records));
}

}  // namespace

// Adds to the registry it is given and keeps no reference to it here. A new planning route needs
// its call in this list.
void registerPlanningAreaRoutes(platform::ui::RouteRegistry& registry) {
  registerExposureRoutes(registry);
  registerEclipseScheduleRoute(registry);
  registerPolarAlignmentRoutes(registry);
  registerPhotoCameraRoutes(registry);
  registerPanoramaRoutes(registry);
  registerImageCreditsRoute(registry);
}

// The entry point for everything but the routes. The groups with several parts have functions of
// their own above, while single ports and pages are set here directly. The lambdas stored here
// capture nothing, so they depend on no local of this function when they are called later.
void registerPlanningModule() {
  registerExposureTools();
  registerCameraBodies();
  registerSkyglow();
  registerEclipses();
  registerSkyTargets();
  registerEphemerisPage();
  registerSkyServices();
  registerMeasureTools();
  registerCalendarRecords();
  // The deep-sky and constellation headers aim the shared camera.
  deepSkyCameraPort.fill({
      .aimCameraAt = [](double azimuth, double altitude) {
        // Aiming is started and left to run, so the caller cannot tell when or whether the camera
        // got there.
        platform::runDetached(map::homeMapPinSettings().aimCameraAt(azimuth, altitude));
      },
  });
  registerMapPins();
  ephemeris::registerTransitPreview();
  registerEclipseOverlay();
  registerAlignmentTab();
  // The port's signature has a leading flag, which is accepted and ignored; the profile depends on
  // the place alone.
  deepSkyTerrainPort.fill({
      .terrainHorizonProfile = [](bool /*firstOption: no variant of the profile is offered*/, double latitude,
                                  double longitude) { return common::lookUpTerrainHorizonProfile(latitude, longitude); },
  });
  // The host is taken by value and moved on, so the page receives its own.
  ephemerisPageFactory() = [](EphemerisPanelHost host, QWidget* parent) -> QWidget* {
    return new EphemerisPage(std::move(host), parent);
  };
  ephemerisToolView(EmbedKind::alignmentResults) = [](const EmbedArguments&, QWidget* parent) -> QWidget* {
    return new AlignmentResultsPane(parent);
  };
  // The same panel serves as a card page, without a parent, and as an embedded view, where the
  // ephemeris tool passes the parent.
  featureCardPageFactory("meteor_showers") = [] { return new MeteorShowersPanel; };
  ephemerisToolView(EmbedKind::meteors) = [](const EmbedArguments&, QWidget* parent) -> QWidget* {
    return new MeteorShowersPanel(parent);
  };
  // Undoes the selection kept outside the panel, as the eclipse clean-up does for its flag.
  ephemerisToolCleanUp(EmbedKind::meteors) = &clearMeteorSkySelection;
  featureCardPageFactory("cloud_sea") = [] { return new CloudSeaCard; };
  featureCardPageFactory("two_station_height") = [] { return new TwoStationPage; };
  featureCardPageFactory("vr_fit_height") = &buildVrFitHeightPage;
  featureCardPageFactory("milky_way_seeker") = [] { return new MilkyWaySeekerPanel; };
  featureCardPageFactory("live_moon") = &buildLiveMoonPage;
}

}  // namespace orvane::planning
