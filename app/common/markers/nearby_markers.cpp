/*
 * Finds markers close to a point in two steps: a query for a latitude and longitude box, then a
 * measured distance for each row that drops what lies too far away. The user's markers come from
 * the user-data store and the shared ones from the online queries; helpers turn both into common
 * records. The rooftop checks turn markers into camera candidates and ask standsOnCameraMarker
 * about them one at a time. rooftopMarkersUnder also reads the CameraPinGroundState singleton,
 * whose generation number tells it when its answer is out of date.
 */
#include "common/markers/nearby_markers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <utility>

#include "common/markers/online_marker_query.h"
#include "common/geo/geodesy.h"
#include "base/text_trim.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "common/markers/user_marker_items.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline markers {
namespace {

using Json = nlohmann::json;

// Limits what the box query returns, before the filters here run, so rows that are later dropped
// count towards it too.
constexpr int kStoreRowLimit = 3000;
constexpr int kSharedRowLimit = 200;
// Length of one degree of latitude; a degree of longitude is this times the cosine of the
// latitude.
constexpr double kMetresPerDegree = 111320.0;
constexpr double kNearDistance = 1000.0;
// Box searched for building markers: wider than the distance kept, so that
// markers near the edge are measured rather than cut off by the box.
constexpr double kBuildingSearchDistance = 1700.0;
// Added to the caller's radius to size the box: a radius of 1000 m searches 1700 m.
constexpr double kBoxMargin = 700.0;

double cosineOf(double latitude) { return std::cos(latitude * std::numbers::pi / 180.0); }

// Stable, so records at equal distances keep the order in which they were collected.
template <typename T>
void sortByDistance(std::vector<T>& records) {
  std::stable_sort(records.begin(), records.end(), [](const T& a, const T& b) { return a.distance < b.distance; });
}

// One hidden tag is enough to hide a marker, whatever its other tags are.
bool hasHiddenTag(const UserMarkerEntry& entry, const std::set<std::string>& hidden) {
  if (hidden.empty()) return false;
  return std::any_of(entry.tags.begin(), entry.tags.end(),
                     [&](const std::string& tag) { return hidden.contains(tag); });
}

std::optional<double> positive(std::optional<double> value) {
  // Written as a negated comparison so that NaN also counts as no value, along with 0 and
  // negatives.
  if (!value || !(*value > 0)) return std::nullopt;
  return value;
}

CameraMarkerCandidate candidateOf(const LocalBuildingMarker& marker) {
  // The prefix keeps the user's ids apart from the bare object ids of shared rows in the same
  // candidate list. markerRef stays empty, as it is filled only from a shared row's object id.
  return {.id = "local:" + marker.id,
          .title = marker.title,
          .point = marker.point,
          .height = marker.bottomHeight,
          .heightIsElevation = marker.fromSeaLevel,
          .distance = marker.distance,
          .width = marker.width,
          .overlayText = marker.model,
          .markerRef = std::nullopt};
}

QCoro::Task<std::vector<NamedMarkerDistance>> localNames(GeoPoint point, bool buildingsOnly) {
  std::vector<LocalModelMarker> markers = co_await localModelMarkersWithin(point, kNearDistance, buildingsOnly);
  std::vector<NamedMarkerDistance> names;
  for (const auto& marker : markers) {
    const std::string_view name = base::trimmedText(marker.title);
    // The trimmed view points into the marker's title, so it is copied before the markers go away.
    if (!name.empty()) names.push_back({std::string(name), marker.distance});
  }
  co_return names;
}

}  // namespace

GeoBox markerSearchBox(const GeoPoint& point, double searchDistance) {
  const double dLat = searchDistance / kMetresPerDegree;
  // At latitude 60 the cosine is 0.5, so 1000 m gives about 0.0090 degrees of latitude and 0.0180
  // of longitude. The floor of 1 keeps the division finite at the poles, where the box becomes
  // 1000 degrees wide to each side for 1000 m.
  const double dLng = searchDistance / std::max(kMetresPerDegree * std::fabs(cosineOf(point.latitude)), 1.0);
  return {point.latitude - dLat, point.longitude - dLng, point.latitude + dLat, point.longitude + dLng};
}

QCoro::Task<std::vector<LocalBuildingMarker>> localBuildingMarkersNear(GeoPoint point) {
  const std::set<std::string> hidden = co_await loadHiddenMarkerTags();
  const std::vector<StoredMarkerRow> items =
      co_await queryUserDataItemsInBox(kStoreRowLimit, markerSearchBox(point, kBuildingSearchDistance));
  std::vector<LocalBuildingMarker> markers;
  for (const auto& item : items) {
    const auto entry = userMarkerEntryFromItem(item);
    if (!entry || !entry->hasModel || hasHiddenTag(*entry, hidden) || !isBuildingIcon(entry->icon)) continue;
    const double distance = distanceBetween(point, entry->point());
    // The box is wider than the distance kept, so this measured check is what sets the 1000 m
    // limit.
    if (distance > kNearDistance) continue;
    markers.push_back({.id = entry->sid,
                       .title = entry->title,
                       .point = entry->point(),
                       .distance = distance,
                       .bottomHeight = std::max(markerBottomHeight(entry->data).value_or(0), 0.0),
                       .fromSeaLevel = markerFromSeaLevel(entry->data),
                       .width = markerNumber(entry->data, "width"),
                       .model = markerModelText(entry->data)});
  }
  sortByDistance(markers);
  co_return markers;
}

// Checks the markers in order of distance and returns the plain sids, without the "local:" prefix
// that the candidates carry.
QCoro::Task<std::vector<std::string>> localMarkerIdsUnder(GeoPoint point) {
  const std::vector<LocalBuildingMarker> markers = co_await localBuildingMarkersNear(point);
  std::vector<std::string> ids;
  for (const auto& marker : markers) {
    const bool standsOn = co_await standsOnCameraMarker(candidateOf(marker), point);
    if (standsOn) ids.push_back(marker.id);
  }
  co_return ids;
}

QCoro::Task<std::optional<std::vector<CameraMarkerHit>>> rooftopMarkersUnder(
    GeoPoint point, std::vector<OnlineMarker> sharedRows, std::vector<LocalBuildingMarker> localMarkers,
    int generation) {
  auto& ground = CameraPinGroundState::instance();
  std::vector<CameraMarkerCandidate> candidates;
  if (ground.cameraMarkerLinkCandidate) {
    const CameraMarkerCandidate& link = *ground.cameraMarkerLinkCandidate;
    // The distance stored with the link may belong to another point, so it is measured again from
    // this one.
    candidates.push_back(link.withDistance(haversineDistanceMeters(point, link.point)));
  }
  for (const auto& row : sharedRows) {
    const GeoPoint at{row.latitude, row.longitude};
    candidates.push_back({.id = row.objectId,
                          .title = row.name,
                          .point = at,
                          .height = std::max(row.heightAboveGround.value_or(0), 0.0),
                          .heightIsElevation = row.fromSeaLevel,
                          .distance = haversineDistanceMeters(point, at),
                          .width = row.width,
                          .overlayText = row.model,
                          .markerRef = row.objectId.empty() ? std::nullopt : std::optional(row.objectId)});
  }
  for (const auto& marker : localMarkers) candidates.push_back(candidateOf(marker));
  // Stable, so candidates that compare equal stay in the order they were added: linked marker,
  // shared rows, the user's markers.
  std::stable_sort(candidates.begin(), candidates.end(), compareByDistance);

  std::vector<CameraMarkerHit> hits;
  for (auto& candidate : candidates) {
    // Copied out first, because the candidate is moved into the check on the next line.
    const CameraMarkerHit hit{candidate.title, candidate.height, candidate.heightIsElevation, candidate.distance};
    const bool standsOn = co_await standsOnCameraMarker(std::move(candidate), point);
    // The pin moved meanwhile: a newer check owns the answer.
    if (ground.groundCheckGeneration() != generation) co_return std::nullopt;
    if (standsOn) hits.push_back(hit);
  }
  co_return hits;
}

// Unlike localBuildingMarkersNear, this does not look at hidden tags, so markers with such a tag
// are included.
QCoro::Task<std::vector<LocalModelMarker>> localModelMarkersWithin(GeoPoint point, double radius, bool buildingsOnly) {
  const std::vector<StoredMarkerRow> items =
      co_await queryUserDataItemsInBox(kStoreRowLimit, markerSearchBox(point, kBoxMargin + radius));
  std::vector<LocalModelMarker> markers;
  for (const auto& item : items) {
    const auto entry = userMarkerEntryFromItem(item);
    if (!entry || !entry->hasModel || (buildingsOnly && !isBuildingIcon(entry->icon))) continue;
    const double distance = distanceBetween(point, entry->point());
    if (distance > radius) continue;
    markers.push_back({entry->sid, entry->title, entry->point(), distance});
  }
  sortByDistance(markers);
  co_return markers;
}

QCoro::Task<std::vector<LocalHeightMarker>> localHeightMarkersWithin(GeoPoint point, double radius) {
  const std::vector<StoredMarkerRow> items =
      co_await queryUserDataItemsInBox(kStoreRowLimit, markerSearchBox(point, kBoxMargin + radius));
  std::vector<LocalHeightMarker> markers;
  for (const auto& item : items) {
    // Works on the item's data directly rather than through userMarkerEntryFromItem, and does not
    // require a model.
    const Json data = markerDataMap(item);
    const auto at = readItemPosition(item, data);
    if (!at) continue;
    const double distance = distanceBetween(point, *at);
    if (distance > radius) continue;
    const bool fromSeaLevel = markerFromSeaLevel(data);
    const auto height = positive(markerNumber(data, "height"));
    const auto bottom = markerBottomHeight(data);
    // From sea level 0 or -5 is a real elevation and counts; from the ground a bottom of 0 or less
    // says nothing about height and does not.
    const bool hasBottom = bottom && (fromSeaLevel || *bottom > 0);
    if (!height && !hasBottom) continue;
    markers.push_back({.id = item.sid,
                       .title = markerTitle(item, data),
                       .point = *at,
                       .iconId = markerIconId(item, data),
                       .width = markerNumber(data, "width"),
                       .model = markerModelText(data),
                       .modelRotate = markerNumber(data, "modelRotate").value_or(0),
                       .height = height.value_or(0),
                       .distance = distance,
                       .seaLevelBottom = fromSeaLevel ? bottom : std::nullopt,
                       .groundBottom = fromSeaLevel ? std::nullopt : bottom});
  }
  sortByDistance(markers);
  co_return markers;
}

QCoro::Task<std::vector<NearbyHeightMarker>> nearbyHeightMarkers(GeoPoint point) {
  // Both start at once; the shared query never fails.
  QCoro::Task<std::vector<OnlineMarker>> sharedTask =
      fetchOnlineMarkersInBounds(markerSearchBox(point, kNearDistance), kSharedRowLimit);
  QCoro::Task<std::vector<LocalHeightMarker>> localTask = localHeightMarkersWithin(point, kNearDistance);
  const std::vector<LocalHeightMarker> local = co_await localTask;
  const std::vector<OnlineMarker> shared = co_await sharedTask;

  std::vector<NearbyHeightMarker> markers;
  // A marker kept only for its bottom height comes through with height 0, whereas a shared row
  // without a height is skipped below.
  for (const auto& marker : local) {
    markers.push_back({marker.title, "Local", marker.point, marker.height, marker.distance, marker.seaLevelBottom,
                       marker.groundBottom});
  }
  for (const auto& row : shared) {
    if (!row.height) continue;
    const GeoPoint at{row.latitude, row.longitude};
    const std::string title = base::trimmedText(row.name).empty() ? std::string("Marker") : row.name;
    markers.push_back({title, "Shared", at, *row.height, distanceBetween(point, at),
                       row.fromSeaLevel ? row.heightAboveGround : std::nullopt,
                       row.fromSeaLevel ? std::nullopt : row.heightAboveGround});
  }
  // The corners of the shared box lie about 1414 m away, so rows beyond 1000 m can arrive. The
  // negated test also drops a NaN distance, which would break the ordering the sort relies on.
  std::erase_if(markers, [](const NearbyHeightMarker& marker) { return !(marker.distance <= kNearDistance); });
  sortByDistance(markers);
  co_return markers;
}

QCoro::Task<std::vector<NamedMarkerDistance>> nearbyLocalMarkerNames(GeoPoint point, bool buildingsOnly) {
  // Declared outside the try block so that a failure still returns a list, an empty one.
  std::vector<NamedMarkerDistance> names;
  try {
    names = co_await localNames(point, buildingsOnly);
  } catch (...) {
    platform::logLine("[markers] nearby marker names unavailable: " +
                      platform::describeError(std::current_exception()));
  }
  co_return names;
}

QCoro::Task<std::vector<NamedMarkerDistance>> nearbyOnlineMarkerNames(GeoPoint point, bool buildingsOnly) {
  std::vector<OnlineMarker> rows;
  if (buildingsOnly) {
    rows = co_await buildingMarkersNear(point);
  } else {
    const double dLat = kNearDistance / kMetresPerDegree;
    // The cosine is held at 0.001 or more, so near the poles the box reaches about 9 degrees to
    // each side, much less than markerSearchBox would give.
    const double dLng =
        kNearDistance / (kMetresPerDegree * std::clamp(std::fabs(cosineOf(point.latitude)), 0.001, 1.0));
    const GeoBox box{point.latitude - dLat, point.longitude - dLng, point.latitude + dLat, point.longitude + dLng};
    rows = co_await fetchOnlineMarkersInBounds(box, kSharedRowLimit);
  }
  std::vector<NamedMarkerDistance> names;
  for (const auto& row : rows) {
    const std::string_view name = base::trimmedText(row.name);
    if (name.empty()) continue;
    const double distance = haversineDistanceMeters(point, {row.latitude, row.longitude});
    // Applied to both kinds of query, so the limit holds whichever one supplied the rows.
    if (distance <= kNearDistance) names.push_back({std::string(name), distance});
  }
  co_return names;
}

}  // namespace orvane::common::markers
