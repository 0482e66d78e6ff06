#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/sky/core/deep_sky_object.h"
#include "common/state/core/port_registry.h"
#include "planning/alignment/core/align_options.h"
#include "planning/alignment/core/alignment_finder_core.h"
#include "user_data/tracks/core/track.h"

class QObject;
class QWidget;

namespace orvane::planning {

// A deep-sky object as the sky object picker offers it, named by the
// deep-sky catalogue: its designation ("M42"), common name, translated
// display title ("M42 - Orion Nebula"), search names, and whether one of its
// normalised names is a key of the table of well-known nebulae.
struct AlignDeepSkyChoice {
  common::DeepSkyObject object;
  std::string designation;
  std::optional<std::string> commonName;
  std::string displayTitle;
  std::vector<std::string> nameVariants;
  bool wellKnown = false;
};

// What the alignment finder needs of the elevation sources, the user's tracks
// and the sky search; start-up fills it. Left empty, the spot search reports
// that it has no elevation data, tracks are not restored, and the date
// search reports that it is not available.
struct AlignmentServicesPort {
  // Terrain values around `centre` out to `radiusMetres`; none when no
  // elevation source covers it.
  std::function<QCoro::Task<std::optional<ElevationValueGrid>>(common::GeoPoint centre, double radiusMetres)>
      loadElevationGrid{};
  // The names of the elevation tiles around `centre` out to `radiusMetres`
  // that loading them would download (neither in memory nor on disk).
  std::function<QCoro::Task<std::vector<std::string>>(common::GeoPoint centre, double radiusMetres)>
      tilesToDownload{};
  // Lets the next elevation load ask the network at once, past the pause
  // that follows a failed download: the user asked to try again.
  std::function<void()> forgetFailedElevationDownloads{};
  // Opens the offline setup over the home map, where the elevation of an
  // area is downloaded to keep. Left empty, the finder does not offer it.
  std::function<void(const QWidget* context)> openOfflineSetup{};
  // A stored track by id, and making one visible on the map.
  std::function<std::optional<user_data::Track>(const std::string& id)> trackById{};
  std::function<void(const std::string& id)> showTrack{};
  // Starts the sky search for the dates on which `body` stands within the
  // windows (degrees) of `azimuth` and `altitude`, seen from `camera`.
  std::function<void(AlignDatesBody body, common::GeoPoint camera, double azimuth, double altitude,
                     double azWindow, double elWindow)>
      startDatesSearch{};
  std::function<bool()> datesSearchRunning{};
  std::function<double()> datesSearchProgress{};
  std::function<void()> stopDatesSearch{};
  // The apparent elevation angle (degrees) of the terrain horizon seen from
  // `point` with the eye `eyeHeight` metres above the ground toward
  // `bearing`, within `maxDistance` metres; none when unknown. Left empty,
  // the date search's window is not trimmed to the horizon.
  std::function<QCoro::Task<std::optional<double>>(common::GeoPoint point, double eyeHeight, double bearing,
                                                   double maxDistance)>
      terrainHorizonToward{};
  // The deep-sky catalogue with its default filter, titled in the language of
  // the messages above `context` (read before the first wait); a failure
  // reaches the picker. Left empty (no catalogue installed), the picker offers
  // no deep-sky objects.
  std::function<QCoro::Task<std::vector<AlignDeepSkyChoice>>(const QObject* context)> loadDeepSkyCatalogue{};
};
inline common::Port<AlignmentServicesPort> alignmentServicesPort{"planning/alignment/Services",
                                                                 common::PortNeed::optional};

}  // namespace orvane::planning

namespace orvane::planning {

// What applying a found camera spot needs of the map camera. Left empty, the
// pitch is kept (only the direction keeps the framing).
struct AlignmentRunPort {
  // Sets the home-map camera's pitch, degrees, and stores it.
  std::function<void(double pitchDeg)> setHomeMapCameraPitch{};
};
inline common::Port<AlignmentRunPort> alignmentRunPort{"planning/alignment/Run", common::PortNeed::optional};

}  // namespace orvane::planning
