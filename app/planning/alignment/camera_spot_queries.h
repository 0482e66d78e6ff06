#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "common/alignment/align_camera_candidate.h"
#include "common/alignment/align_target_candidate.h"
#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/markers/user_marker_items.h"
#include "planning/alignment/core/terrain_horizon_probe.h"

namespace orvane::planning {

// The camera spots of the alignment finder's spot sheets: the known spots of
// a landmark on the backend, and the camera-location markers of the user and
// of the community. Every query turns a failure into an empty result (logged);
// nothing is cached.

// The marker icons of camera locations (200, 201, 216 to 220): such markers
// are camera spots, never subjects.
bool isCameraMarkerIcon(int iconId);

// The box around `centre` that holds a circle of `radiusMetres`: latitude
// ∓ r / 111320, longitude ∓ r / (max(0.001, |cos latitude|) × 111320), each
// clamped to the coordinate ranges.
common::GeoBox searchBoxForRadius(const common::GeoPoint& centre, double radiusMetres);

// The spots without duplicates (same title in any letter case and the same
// position to 4 decimals): a later spot replaces the kept one only with a
// strictly greater score; the order is that in which each key was first met.
std::vector<common::AlignCameraCandidate> dedupeCameraSpots(const std::vector<common::AlignCameraCandidate>& spots);

// A stored marker row as a camera spot within `radiusMetres` of `centre`;
// none for a marker of another icon, an inactive one, one without a position
// or farther away. The row's own icon is checked before its data is decoded.
std::optional<common::AlignCameraCandidate> localCameraMarkerSpot(const common::StoredMarkerRow& row,
                                                                  const common::GeoPoint& centre,
                                                                  double radiusMetres);

// The object id of the active, undeleted landmark nearest to `centre` within 5 km.
QCoro::Task<std::optional<std::string>> findNearestLandmarkId(common::GeoPoint centre);

// The known camera spots of the landmark (the nearest one when no id is
// given), the most popular first, at most 200; no radius applies.
QCoro::Task<std::vector<common::AlignCameraCandidate>> fetchLandmarkCameraSpots(
    common::GeoPoint centre, std::optional<std::string> landmarkId);

// The user's camera markers in the box grown by 700 m (at most 3000 rows),
// within the radius.
QCoro::Task<std::vector<common::AlignCameraCandidate>> localCameraMarkerSpots(common::GeoPoint centre,
                                                                              common::GeoBox box,
                                                                              double radiusMetres);

// The community's camera markers in the box (at most 2000), within the radius.
QCoro::Task<std::vector<common::AlignCameraCandidate>> onlineCameraMarkerSpots(common::GeoPoint centre,
                                                                               common::GeoBox box,
                                                                               double radiusMetres);

// The spots of one source around the subject at `centre`: the landmark's
// known spots, or the online and local camera markers asked together and
// de-duplicated (online first). The camera pin needs no search and lookouts
// have their own query: both give an empty list.
QCoro::Task<std::vector<common::AlignCameraCandidate>> findCameraSpots(std::optional<std::string> landmarkId,
                                                                       common::GeoPoint centre,
                                                                       common::AlignCameraSource source,
                                                                       double radiusMetres);

// The user's markers in the box grown by 700 m (at most 3000 rows) as
// subjects within the radius: no camera markers, no inactive ones.
QCoro::Task<std::vector<common::AlignTargetCandidate>> localMarkerTargetsInBox(common::GeoPoint centre,
                                                                               common::GeoBox box,
                                                                               double radiusMetres);

// A lookout found by the terrain scan as a camera spot: named by the compass
// point of its bearing from the subject, scored by its visible fraction
// (clamped to 0..1) times 100.
common::AlignCameraCandidate lookoutSpot(const common::GeoPoint& centre, const common::GeoPoint& position,
                                         double visibleFraction);

// The lookouts the terrain scan finds around a subject of `subjectHeight`
// metres at `centre` within the radius, as camera spots in the scan's order.
std::vector<common::AlignCameraCandidate> lookoutSpotsOn(const ElevationSampler& sampler, common::GeoPoint centre,
                                                         double radiusMetres, double subjectHeight);

// The lookouts around the subject over the elevation grid loaded for 1.1
// times the radius. A failure of the grid load or of the scan reaches the
// caller, which reports it; so does a grid without a height at the subject.
QCoro::Task<std::vector<common::AlignCameraCandidate>> findLookoutSpots(common::GeoPoint centre, double radiusMetres,
                                                                        double subjectHeight);

// The closest distance of a lookout to the subject for a search radius:
// max(1000, radius / 10) metres, whole metres.
int lookoutMinimumDistance(double radiusMetres);

// The 16-point compass name of a bearing in degrees ("N", "NNE", … "NNW");
// halves round away from zero, so 11.25 is "NNE" and 348.75 is "N".
std::string compassPointName(double bearingDegrees);

}  // namespace orvane::planning
