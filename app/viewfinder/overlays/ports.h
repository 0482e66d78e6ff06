#pragma once

#include <qcoro/qcorotask.h>

#include <QPointF>
#include <QSizeF>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/geo/live_aircraft.h"
#include "common/settings/camera_sensor.h"
#include "common/sky/core/aurora_grid_point.h"
#include "common/state/core/port_registry.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/overlays/core/meteor_radiant_labels.h"
#include "viewfinder/overlays/core/rocket_overlay_geometry.h"

class QWidget;
class QPainter;

namespace orvane::viewfinder {

class OverlayPreferences;

// Where the overlay preferences are stored: the encoding of the AR and
// compass overlay sets belongs to the viewfinder's overlay settings. Without
// it a change holds for this run only.
struct OverlayPrefsStorePort {
  std::function<void(const OverlayPreferences& preferences)> persistOverlayPrefs{};
};
inline common::Port<OverlayPrefsStorePort> overlayPrefsStorePort{"viewfinder/overlays/OverlayPrefsStorePort",
                                                                 common::PortNeed::optional};

// The meteor showers the overlay marks and their names, which belong to the
// meteor feature. Without it no radiant is drawn and a name shows as its code.
struct OverlaysMeteorShowersPort {
  // The showers of `mode` with their radiants for the viewfinder's place and
  // planning time.
  std::function<std::vector<MeteorRadiant>(MeteorOverlayMode mode)> viewfinderMeteorShowers{};
  // The shower-name tables of every language.
  std::function<const MeteorShowerNameTables&()> meteorShowerNames{};
};
inline common::Port<OverlaysMeteorShowersPort> overlaysMeteorShowersPort{"viewfinder/overlays/OverlaysMeteorShowersPort",
                                                                         common::PortNeed::optional};

// The actions of the overlay menu's items, which belong to the overlay menu
// with its item list: the sheet listing an item's modes (shown only when it
// has any) and switching an item on or off. Without them a tapped item is
// logged as not available.
struct OverlayItemActionsPort {
  std::function<QCoro::Task<>(QWidget* context, OverlayPreferences& preferences, const std::string& itemId)>
      showOverlayItemModes{};
  std::function<QCoro::Task<>(QWidget* context, OverlayPreferences& preferences, const std::string& itemId)>
      toggleOverlayItem{};
};
inline common::Port<OverlayItemActionsPort> overlayItemActionsPort{"viewfinder/overlays/OverlayItemActionsPort",
                                                                   common::PortNeed::optional};

// One point of a rocket's ascent track for an observer: its ground point
// (degrees), height (km), time since lift-off (s), azimuth from the observer
// (degrees) and sunlight.
struct OverlayAscentSample {
  double latitude = 0;
  double longitude = 0;
  double heightKm = 0;
  double timeS = 0;
  double azimuth = 0;
  bool sunlit = false;
};

// An ascent track as the rocket overlay reads it: its samples, its stage
// separation time, whether its heights are above sea level (imported,
// provisional and numerical tracks) and whether it is a provisional or
// numerical estimate.
struct OverlayAscentTrack {
  std::vector<OverlayAscentSample> samples;
  std::optional<double> separationS;
  bool heightsAboveSeaLevel = false;
  bool estimated = false;
};

// The constellation artworks and glowing figure lines of the sky overlay,
// which belong to the sky-art feature. Without them the overlay draws no
// artwork and plain figure lines.
struct OverlaySkyArtPort {
  // Draws the artworks for the instant and place (degrees) through the
  // overlay's projection of (altitude, azimuth) in degrees, at an opacity,
  // leaving out mesh triangles with an edge longer than maxEdge pixels.
  std::function<void(QPainter& canvas, const base::DateTime& instant,
                     const std::function<std::optional<QPointF>(double altitude, double azimuth)>& projection,
                     QSizeF size, double latitude, double longitude, double opacity, double maxEdge)>
      drawArtworks{};
  // Strokes the figure segments (screen points) as soft glowing lines at an opacity.
  std::function<void(QPainter& canvas, const std::vector<std::pair<QPointF, QPointF>>& segments, double opacity)>
      drawGlowingLines{};
  // Calls the listener whenever an artwork image arrives or fades in a step.
  std::function<platform::ListenerHandle(std::function<void()> listener)> listenToArtworks{};
};
inline common::Port<OverlaySkyArtPort> overlaySkyArtPort{"viewfinder/overlays/OverlaySkyArtPort",
                                                         common::PortNeed::optional};

// The rocket launches the AR, compass and viewfinder overlays draw. Every
// member is optional: an empty one leaves the layer without that data
// (launches none, correction 0, vehicle height 70 m, no booster), and the
// refresh that needs it is skipped.
struct ArOverlayRocketFeedPort {
  std::function<QCoro::Task<std::vector<OverlayLaunchCandidate>>()> fetchUpcomingLaunches{};
  // Loads a launch's track data unless asked less than 60 s ago.
  std::function<QCoro::Task<>(std::string launchId)> requestLaunchTrack{};
  std::function<void(const std::string& launchId)> loadRocketTrackCache{};
  // The user's altitude correction of a launch (km), none when unset.
  std::function<std::optional<double>(const std::string& launchId)> rocketAltitudeCorrection{};
  std::function<std::optional<OverlayAscentTrack>(const std::string& launchId, double latitude, double longitude,
                                                  double correctionKm)>
      buildRocketAscentTrack{};
  std::function<std::optional<OverlayAscentTrack>(const std::string& launchId, double latitude, double longitude)>
      boosterAscentTrack{};
  std::function<double(const std::string& launchId)> rocketVehicleHeight{};
  // The counter raised when cached rocket tracks change.
  std::function<platform::ValueNotifier<int>*()> rocketTrackRevision{};
};
inline common::Port<ArOverlayRocketFeedPort> arOverlayRocketFeedPort{"viewfinder/overlays/ArOverlayRocketFeedPort",
                                                                     common::PortNeed::optional};

// The aurora records the overlays draw: the latest nowcast and the forecast
// of a time, as rows of longitude, latitude and probability (percent); none
// when unavailable. Left empty, the overlays show no aurora grid.
struct ArOverlayAuroraFeedPort {
  std::function<QCoro::Task<std::optional<std::vector<common::AuroraGridPoint>>>()> fetchAuroraNowcast{};
  std::function<QCoro::Task<std::optional<std::vector<common::AuroraGridPoint>>>(base::DateTime time)>
      fetchAuroraForecast{};
};
inline common::Port<ArOverlayAuroraFeedPort> arOverlayAuroraFeedPort{"viewfinder/overlays/ArOverlayAuroraFeedPort",
                                                                     common::PortNeed::optional};

// The other data feeds of the overlays, which belong to the satellites and
// the skyglow. Every member is optional:
// the refresh that needs an empty one is skipped.
struct ArOverlayFeedsPort {
  // Rebuilds the overlays' satellite element sets (the selected satellites
  // by catalogue group, else the two crewed stations) and answers how many
  // there are; a failure keeps the old ones. `watchSelection` calls back on
  // every change of the selected satellites.
  std::function<QCoro::Task<std::size_t>()> reloadSatelliteElements{};
  std::function<void(std::function<void()> changed)> watchSelection{};
  // Asks the live satellite layer, when it exists, to refresh for a time.
  std::function<QCoro::Task<>(base::DateTime time)> refreshLiveSatellites{};

  std::function<void(double latitude, double longitude)> refreshSkyglowAt{};
};
inline common::Port<ArOverlayFeedsPort> arOverlayFeedsPort{"viewfinder/overlays/ArOverlayFeedsPort",
                                                           common::PortNeed::optional};

// What the aircraft overlay copied of the live feed: its aircraft and when
// they were received.
struct OverlayAircraftSnapshot {
  std::vector<common::LiveAircraft> aircraft{};
  base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(0, true);
};

// The live aircraft feed, its selection and the aircraft icons, which belong
// to the aircraft feature. Without them the views show no live aircraft and
// never aim at one.
struct AircraftOverlayFeedPort {
  // Takes and gives back the overlay's slot of the feed, which runs while
  // any slot is held.
  std::function<void()> acquireFeed{};
  std::function<void()> releaseFeed{};
  std::function<OverlayAircraftSnapshot()> snapshot{};
  // Tells the feed where the overlay looks (azimuth, altitude in degrees),
  // which its poller reads while the overlay alone holds it.
  std::function<void(std::pair<double, double> viewDirection)> pinViewDirection{};
  // Called after every new snapshot until the handle goes.
  std::function<platform::ListenerHandle(std::function<void()> changed)> listenToFeed{};
  // Completes once the aircraft types (which pick the icons) are loaded.
  std::function<QCoro::Task<>()> aircraftTypesLoaded{};
  std::function<std::string(const common::LiveAircraft& aircraft)> aircraftIconName{};
  // The length (m) of an aircraft type code, none when the table does not know it.
  std::function<std::optional<double>(const std::string& typeCode)> aircraftTypeLength{};
  // The identifier of the aircraft the user selected, none without one.
  std::function<std::optional<std::string>()> selectedAircraftId{};
  // The user's choice to move aircraft forward between fetches, and the move.
  std::function<bool()> extrapolationOn{};
  std::function<common::LiveAircraft(const common::LiveAircraft& aircraft, double seconds)> extrapolateAircraft{};
};
inline common::Port<AircraftOverlayFeedPort> aircraftOverlayFeedPort{"viewfinder/overlays/AircraftOverlayFeedPort",
                                                                     common::PortNeed::optional};

// The panorama planner's views that the viewfinder's panorama settings sheet
// shows. Without them the sheet holds its title only.
struct OverlaysPanoramaViewsPort {
  // The fixed panel of the current panorama settings, made under `parent`.
  std::function<QWidget*(QWidget* parent)> settingsPanel{};
  // The summary of the current panorama plan at the current focal length,
  // made on `camera` under `parent`.
  std::function<QWidget*(QWidget* parent, const common::CameraSensor& camera)> planSummary{};
};
inline common::Port<OverlaysPanoramaViewsPort> overlaysPanoramaViewsPort{"viewfinder/overlays/OverlaysPanoramaViewsPort",
                                                                         common::PortNeed::optional};

}  // namespace orvane::viewfinder
