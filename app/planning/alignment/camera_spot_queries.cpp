/*
 * Gathers camera spots around a subject from landmark records, community markers, stored markers
 * and a terrain scan, and reads stored markers as subjects too. findCameraSpots chooses the path
 * by source: landmark spots come from REST queries with a JSON filter, while online and stored
 * markers are asked for the same box, cut to the radius, joined and de-duplicated. Lookouts go
 * through findLookoutSpots, which loads an elevation grid first and then scans it through a
 * sampler. The landmark and stored-row queries log a failure and return nothing, whereas the
 * lookout path lets it reach the caller.
 */
#include "planning/alignment/camera_spot_queries.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/angle_math.h"
#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/alignment/alignment_targets.h"
#include "common/backend/backend_rest_client.h"
#include "common/format/value_readers.h"
#include "common/geo/geodesy.h"
#include "common/markers/core/marker_loose_values.h"
#include "common/markers/landmark_records.h"
#include "common/markers/online_marker_query.h"
#include "geodata/elevation/elevation_grids.h"
#include "map/pins/core/map_viewport_bounds.h"
#include "planning/alignment/core/lookout_scanner.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using common::AlignCameraCandidate;
using common::AlignCameraSource;

// Given to each backend request separately. A landmark search without an id makes two requests in
// sequence, so the limit then applies twice.
constexpr std::chrono::milliseconds kQueryTimeout = 15s;
constexpr double kMetresPerDegree = 111'320.0;
constexpr double kNearestLandmarkKilometres = 5.0;
// Caps the rows read from the padded box, before icon, activity and radius are checked, so it also
// counts markers that are dropped later.
constexpr int kLocalRowLimit = 3000;
constexpr int kOnlineMarkerLimit = 2000;
// The columns asked of the backend for a camera spot. A further column that the row reader comes
// to need must be added here as well.
constexpr const char* kCameraLocationKeys = "name,location,adjusted_lat,adjusted_lng,adjusted_popularity,elevation";

// The filter is JSON full of quotes and braces, and a title or id could hold an ampersand, so it
// must be escaped to stay one URL parameter: {"active":true} becomes %7B%22active%22%3Atrue%7D.
std::string encoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

Json geoPoint(const common::GeoPoint& point) {
  return Json{{"__type", "GeoPoint"}, {"latitude", point.latitude}, {"longitude", point.longitude}};
}

// The class name goes into the URL unescaped, so pass a plain name. A null `order` leaves the
// parameter out, and a leading minus in it sorts descending.
std::string classQueryUrl(const char* className, const Json& where, const char* keys, const char* order,
                          int limit) {
  std::string url = common::backendClassUrl(className) + "?where=" + encoded(where.dump()) + "&keys=" + encoded(keys);
  if (order != nullptr) url += "&order=" + encoded(order);
  return url + "&limit=" + std::to_string(limit);
}

// The "results" rows of a 200 reply; any other status, or a body that is no
// JSON map, throws with the class named.
QCoro::Task<Json> queryRows(std::string url, const char* className) {
  // The client lives in the coroutine's frame, so it outlasts the request awaited below.
  platform::HttpClient http;
  QCoro::Task<platform::HttpResponse> request = http.get(url, common::backendClientHeaders(), kQueryTimeout);
  const platform::HttpResponse response = co_await std::move(request);
  if (response.status != 200) {
    throw std::runtime_error(std::string(className) + " query answered HTTP " + std::to_string(response.status));
  }
  const Json reply = base::parseJson<Json>(response.body);
  if (!reply.is_object()) throw std::runtime_error(std::string(className) + " reply is not a JSON map");
  const auto results = reply.find("results");
  // A JSON map without a "results" array counts as no rows, not as a failure.
  if (results == reply.end() || !results->is_array()) co_return Json::array();
  co_return std::as_const(*results);
}

// Changes the letters A to Z only and leaves other bytes alone, so UTF-8 text stays intact and the
// result does not depend on the locale. Accented capitals therefore still differ from their small
// forms.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return text;
}

// Rounding to 4 decimals makes cells of about 11 m in latitude: 51.50071 and 51.50074 both give
// 515007, while 51.50076 gives 515008.
std::string spotKey(const AlignCameraCandidate& spot) {
  return lowered(spot.title) + ":" + std::to_string(std::llround(spot.point.latitude * 10000)) + ":" +
         std::to_string(std::llround(spot.point.longitude * 10000));
}

}  // namespace

bool isCameraMarkerIcon(int iconId) { return iconId == 200 || iconId == 201 || (iconId >= 216 && iconId <= 220); }

common::GeoBox searchBoxForRadius(const common::GeoPoint& centre, double radiusMetres) {
  // For 5000 m at latitude 60 this is about 0.045 degrees, and the longitude step is twice that,
  // since the cosine is 0.5. The floor of 0.001 keeps the division finite at the poles. Clamping
  // means the box ends at 180 degrees and does not wrap around.
  const double dLat = radiusMetres / kMetresPerDegree;
  const double dLng =
      radiusMetres / (std::max(0.001, std::abs(std::cos(centre.latitude * M_PI / 180.0))) * kMetresPerDegree);
  return {.south = std::clamp(centre.latitude - dLat, -90.0, 90.0),
          .west = std::clamp(centre.longitude - dLng, -180.0, 180.0),
          .north = std::clamp(centre.latitude + dLat, -90.0, 90.0),
          .east = std::clamp(centre.longitude + dLng, -180.0, 180.0)};
}

std::vector<AlignCameraCandidate> dedupeCameraSpots(const std::vector<AlignCameraCandidate>& spots) {
  std::vector<AlignCameraCandidate> kept;
  std::map<std::string, std::size_t> slotOf;
  for (const AlignCameraCandidate& spot : spots) {
    // The slot number is the size of `kept` before the push, which is the index the new spot gets.
    // Entries are replaced in place and not erased, so stored indexes stay valid.
    const auto [slot, added] = slotOf.try_emplace(spotKey(spot), kept.size());
    if (added) {
      kept.push_back(spot);
    } else if (spot.score > kept[slot->second].score) {
      kept[slot->second] = spot;
    }
  }
  return kept;
}

std::optional<AlignCameraCandidate> localCameraMarkerSpot(const common::StoredMarkerRow& row,
                                                          const common::GeoPoint& centre, double radiusMetres) {
  // Most rows are other markers: their icon column spares decoding their data.
  if (row.iconId && !isCameraMarkerIcon(*row.iconId)) return std::nullopt;
  const Json data = common::markerDataMap(row);
  const std::optional<common::GeoPoint> point = common::readItemPosition(row, data);
  // The column check above lets rows without an icon value through, so the icon is tested again
  // once the data is decoded.
  if (!point) return std::nullopt;
  const int icon = common::markerIconId(row, data);
  if (!isCameraMarkerIcon(icon)) return std::nullopt;
  // A marker without an "active" entry counts as active; only an entry that reads as false drops
  // it.
  if (const auto active = data.find("active"); active != data.end() && !common::readLooseFlag(*active)) {
    return std::nullopt;
  }
  const double distance = common::geodesicDistance(centre, *point);
  // Written as a negated comparison so that a distance that is not a number is rejected too.
  if (!(distance <= radiusMetres)) return std::nullopt;

  AlignCameraCandidate spot;
  spot.source = AlignCameraSource::marker;
  const auto title = data.find("title");
  // This view points into `data`, which must stay alive and unchanged until the title is copied
  // below.
  const std::string_view own =
      title != data.end() && title->is_string() ? base::trimmedText(title->get_ref<const std::string&>()) : "";
  // A title of blanks only is empty after trimming, so the row's own title is tried next and the
  // fixed text last.
  spot.title = !own.empty() ? std::string(own) : !row.title.empty() ? row.title : std::string("Camera marker");
  spot.point = *point;
  spot.distance = distance;
  spot.iconId = icon;
  spot.hasModel = common::markerModelText(data).has_value();
  const auto pictures = data.find("pictures");
  spot.hasPictures = pictures != data.end() && pictures->is_array() && !pictures->empty();
  const auto readonly = data.find("readonly");
  spot.readonly = readonly != data.end() && common::readLooseFlag(*readonly);
  // Inactive markers have already returned above, so the flag can be set without reading the data
  // again.
  spot.active = true;
  spot.local = true;
  return spot;
}

QCoro::Task<std::optional<std::string>> findNearestLandmarkId(common::GeoPoint centre) {
  try {
    // $nearSphere returns the nearest rows first, which is why a limit of 1 with no order gives
    // the nearest landmark. The distance bound makes a remote subject end with no id instead of a
    // far-off landmark.
    Json where;
    where["delete"] = {{"$ne", true}};
    where["active"] = true;
    where["location"] = {{"$nearSphere", geoPoint(centre)}, {"$maxDistanceInKilometers", kNearestLandmarkKilometres}};
    const Json rows = co_await queryRows(classQueryUrl("Landmark", where, "objectId", nullptr, 1), "Landmark");
    if (!rows.empty() && rows[0].is_object()) {
      if (const auto id = rows[0].find("objectId"); id != rows[0].end() && id->is_string()) {
        co_return id->get<std::string>();
      }
    }
  } catch (...) {
    // The exception has to be described inside this handler, as current_exception is empty once it
    // ends.
    platform::logLine("[align] nearest landmark not found: " + platform::describeError(std::current_exception()));
  }
  co_return std::nullopt;
}

QCoro::Task<std::vector<AlignCameraCandidate>> fetchLandmarkCameraSpots(common::GeoPoint centre,
                                                                        std::optional<std::string> landmarkId) {
  std::vector<AlignCameraCandidate> spots;
  // Safe to await outside the try below, because the lookup logs its own failure and returns none.
  // No landmark nearby and a failed lookup thus both end in an empty list.
  if (!landmarkId) landmarkId = co_await findNearestLandmarkId(centre);
  if (!landmarkId) co_return spots;
  try {
    Json where;
    where["delete"] = {{"$ne", true}};
    where["active"] = true;
    where["landmark"] = {{"__type", "Pointer"}, {"className", "Landmark"}, {"objectId", *landmarkId}};
    const Json rows = co_await queryRows(
        classQueryUrl("CameraLocation", where, kCameraLocationKeys, "-adjusted_popularity", 200), "CameraLocation");
    for (const Json& row : rows) {
      if (!row.is_object()) continue;
      // A row the reader cannot turn into a spot is skipped and does not spoil the others.
      if (auto spot = common::readLandmarkCameraSpot(row, centre)) spots.push_back(std::move(*spot));
    }
  } catch (...) {
    platform::logLine("[align] known camera spots not read: " + platform::describeError(std::current_exception()));
    // Drops spots read before the failure, so the caller gets the complete list or none of it.
    spots.clear();
  }
  co_return spots;
}

QCoro::Task<std::vector<AlignCameraCandidate>> localCameraMarkerSpots(common::GeoPoint centre, common::GeoBox box,
                                                                      double radiusMetres) {
  std::vector<AlignCameraCandidate> spots;
  try {
    // The padding only widens what is read. The radius test in localCameraMarkerSpot decides what
    // is kept, so a row from the added margin does not get in by itself.
    QCoro::Task<std::vector<common::StoredMarkerRow>> query =
        common::queryUserDataItemsInBox(kLocalRowLimit, map::padBoundsBy700m(box));
    const std::vector<common::StoredMarkerRow> rows = co_await std::move(query);
    for (const common::StoredMarkerRow& row : rows) {
      if (auto spot = localCameraMarkerSpot(row, centre, radiusMetres)) spots.push_back(std::move(*spot));
    }
  } catch (...) {
    platform::logLine("[align] my camera markers not read: " + platform::describeError(std::current_exception()));
    spots.clear();
  }
  co_return spots;
}

QCoro::Task<std::vector<AlignCameraCandidate>> onlineCameraMarkerSpots(common::GeoPoint centre, common::GeoBox box,
                                                                       double radiusMetres) {
  QCoro::Task<std::vector<common::OnlineMarker>> fetching = common::sharedMarkersInBounds(box, kOnlineMarkerLimit);
  const std::vector<common::OnlineMarker> markers = co_await std::move(fetching);
  std::vector<AlignCameraCandidate> spots;
  for (const common::OnlineMarker& marker : markers) {
    if (!isCameraMarkerIcon(marker.iconId)) continue;
    const common::GeoPoint point{marker.latitude, marker.longitude};
    const double distance = common::geodesicDistance(centre, point);
    // The box is wider than the circle: with a radius of 1000 m its corners lie about 1414 m away,
    // so markers there are dropped here.
    if (!(distance <= radiusMetres)) continue;
    AlignCameraCandidate spot;
    spot.source = AlignCameraSource::marker;
    const std::string_view name = base::trimmedText(marker.name);
    spot.title = name.empty() ? std::string("Camera marker") : std::string(name);
    spot.point = point;
    spot.distance = distance;
    spot.iconId = marker.iconId;
    // A model counts when it is given by a non-empty id or by text that is more than blanks.
    spot.hasModel = (marker.modelId && !marker.modelId->empty()) ||
                    (marker.model && !base::trimmedText(*marker.model).empty());
    // An inactive community marker is kept and carries its flag, unlike a stored one, which
    // localCameraMarkerSpot leaves out.
    spot.active = marker.active;
    spots.push_back(std::move(spot));
  }
  co_return spots;
}

QCoro::Task<std::vector<AlignCameraCandidate>> findCameraSpots(std::optional<std::string> landmarkId,
                                                               common::GeoPoint centre, AlignCameraSource source,
                                                               double radiusMetres) {
  switch (source) {
    case AlignCameraSource::landmarkSpot:
      co_return co_await fetchLandmarkCameraSpots(centre, std::move(landmarkId));
    case AlignCameraSource::marker: {
      const common::GeoBox box = searchBoxForRadius(centre, radiusMetres);
      // Both asked before either is awaited.
      QCoro::Task<std::vector<AlignCameraCandidate>> online = onlineCameraMarkerSpots(centre, box, radiusMetres);
      QCoro::Task<std::vector<AlignCameraCandidate>> local = localCameraMarkerSpots(centre, box, radiusMetres);
      std::vector<AlignCameraCandidate> spots = co_await std::move(online);
      std::vector<AlignCameraCandidate> mine = co_await std::move(local);
      // Neither marker query sets a score, so the de-duplication keeps the first spot met. With
      // the online spots in front, a marker found in both lists stays as its online version.
      spots.insert(spots.end(), std::make_move_iterator(mine.begin()), std::make_move_iterator(mine.end()));
      co_return dedupeCameraSpots(spots);
    }
    case AlignCameraSource::cameraPin:
    case AlignCameraSource::lookout:
      break;
  }
  co_return std::vector<AlignCameraCandidate>{};
}

QCoro::Task<std::vector<common::AlignTargetCandidate>> localMarkerTargetsInBox(common::GeoPoint centre,
                                                                               common::GeoBox box,
                                                                               double radiusMetres) {
  std::vector<common::AlignTargetCandidate> targets;
  try {
    QCoro::Task<std::vector<common::StoredMarkerRow>> query =
        common::queryUserDataItemsInBox(kLocalRowLimit, map::padBoundsBy700m(box));
    const std::vector<common::StoredMarkerRow> rows = co_await std::move(query);
    for (const common::StoredMarkerRow& row : rows) {
      // Icon, activity and distance are judged by the reader, which gives none for a row that is
      // no subject here.
      if (auto target = common::localMarkerAlignTarget(row, centre, radiusMetres)) targets.push_back(std::move(*target));
    }
  } catch (...) {
    platform::logLine("[align] my markers not read as subjects: " + platform::describeError(std::current_exception()));
    targets.clear();
  }
  co_return targets;
}

// The bearing runs from the subject to the lookout, so a lookout north of the subject is titled
// "Lookout N". A visible fraction of 0.62 is stored as it is and gives a score of 62; 1.3 is
// clamped to 1 and gives 100.
AlignCameraCandidate lookoutSpot(const common::GeoPoint& centre, const common::GeoPoint& position,
                                 double visibleFraction) {
  AlignCameraCandidate spot;
  spot.source = AlignCameraSource::lookout;
  const double fraction = std::clamp(visibleFraction, 0.0, 1.0);
  spot.title = "Lookout " + compassPointName(common::vincentyInverse(centre, position).bearingDegrees);
  spot.point = position;
  spot.distance = common::geodesicDistance(centre, position);
  spot.lookoutScore = fraction;
  spot.score = fraction * 100;
  return spot;
}

std::vector<AlignCameraCandidate> lookoutSpotsOn(const ElevationSampler& sampler, common::GeoPoint centre,
                                                 double radiusMetres, double subjectHeight) {
  // The scan takes whole metres, so a radius of 2500.9 becomes 2500, while the minimum distance is
  // worked out from the untruncated value.
  const LookoutScanRequest request{.centre = centre,
                                   .subjectHeight = subjectHeight,
                                   .minimumDistance = lookoutMinimumDistance(radiusMetres),
                                   .radius = static_cast<int>(std::trunc(radiusMetres)),
                                   .minimumRise = -1};
  std::vector<AlignCameraCandidate> spots;
  for (const LookoutHit& hit : scanLookouts(LookoutScanner{.sampler = sampler}, request)) {
    spots.push_back(lookoutSpot(centre, hit.point, hit.visibleFraction));
  }
  return spots;
}

QCoro::Task<std::vector<AlignCameraCandidate>> findLookoutSpots(common::GeoPoint centre, double radiusMetres,
                                                                double subjectHeight) {
  // The extra tenth loads terrain beyond the search rim, 5500 m for a radius of 5000 m, so points
  // near the rim still have heights around them.
  const std::shared_ptr<const geodata::HgtTileStoreGrid> grid =
      co_await geodata::DemTileBounds::around(centre, radiusMetres * 1.1).loadGrid();
  // Without terrain at the subject a scan finds nothing, which must not read
  // as "no clear lookouts".
  if (!grid->elevationAt(centre.latitude, centre.longitude)) {
    throw std::runtime_error("no elevation data for the area around the subject");
  }
  // The sampler holds the grid for as long as the scan runs.
  const ElevationSampler sampler = [grid](double latitude, double longitude) {
    return grid->elevationAt(latitude, longitude);
  };
  // The scan is an ordinary call with no suspension point, so it keeps its thread busy until the
  // last spot is found.
  co_return lookoutSpotsOn(sampler, centre, radiusMetres, subjectHeight);
}

// The tenth takes over above 10 km: a radius of 4000 m gives 1000, one of 25,000 m gives 2500.
int lookoutMinimumDistance(double radiusMetres) {
  return std::max(1000, static_cast<int>(std::trunc(radiusMetres / 10)));
}

std::string compassPointName(double bearingDegrees) {
  static constexpr std::array<const char*, 16> kNames{"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                      "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
  // Each name covers 22.5 degrees centred on its bearing: 100 / 22.5 = 4.44 rounds to 4, "E". Just
  // below 360 the rounding reaches 16, as with 350 / 22.5 = 15.56, and the remainder brings it
  // back to 0, "N". Normalising first keeps a negative bearing from giving a negative index.
  const long long index = std::llround(base::normalizeDegrees(bearingDegrees) / 22.5) % 16;
  return kNames[static_cast<std::size_t>(index)];
}

}  // namespace orvane::planning
