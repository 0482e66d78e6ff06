#include "common/alignment/alignment_targets.h"

#include <stdexcept>
#include <utility>

#include "common/alignment/ports.h"
#include "common/markers/core/marker_loose_values.h"
#include "common/markers/online_marker_query.h"
#include "common/geo/geodesy.h"
#include "base/text_trim.h"
#include "platform/core/log.h"

namespace orvane::common::inline alignment {

namespace {

using Json = nlohmann::json;

constexpr int kPeakLimit = 300;
constexpr int kSharedMarkerLimit = 2000;

bool hasText(const std::optional<std::string>& text) {
  return text && !base::trimmedText(*text).empty();
}

}  // namespace

bool isExcludedTargetIcon(int iconId) {
  return iconId < 100 || iconId == 200 || iconId == 201 || (iconId >= 216 && iconId <= 220);
}

QCoro::Task<std::vector<AlignTargetCandidate>> peakAlignTargets(GeoPoint point, GeoBox box, double radiusMetres) {
  const auto query = alignmentMapPort.get().peaksInBox;
  if (!query) throw std::logic_error("The peak query of the map markers is not installed");
  std::vector<BackendPeak> peaks;
  try {
    QCoro::Task<std::vector<BackendPeak>> fetch = query(kPeakLimit, box);
    peaks = co_await std::move(fetch);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[align] peak query failed: ") + error.what());
  }
  std::vector<AlignTargetCandidate> candidates;
  for (const BackendPeak& peak : peaks) {
    const GeoPoint at{peak.latitude, peak.longitude};
    const double distance = geodesicDistance(point, at);
    if (!(distance <= radiusMetres)) continue;
    AlignTargetCandidate candidate;
    candidate.source = AlignTargetSource::peak;
    candidate.id = peak.objectId;
    candidate.title = peak.name;
    candidate.subtitle = peak.displayName;
    candidate.point = at;
    candidate.distance = distance;
    if (peak.elevation > 0) candidate.elevation = peak.elevation;
    candidate.score = peak.viewScore;
    candidate.active = true;
    candidate.iconId = 0;
    candidates.push_back(std::move(candidate));
  }
  co_return candidates;
}

QCoro::Task<std::vector<AlignTargetCandidate>> sharedMarkerAlignTargets(GeoPoint point, GeoBox box,
                                                                        double radiusMetres) {
  QCoro::Task<std::vector<OnlineMarker>> fetch = sharedMarkersInBounds(box, kSharedMarkerLimit);
  const std::vector<OnlineMarker> rows = co_await std::move(fetch);
  std::vector<AlignTargetCandidate> candidates;
  for (const OnlineMarker& row : rows) {
    if (isExcludedTargetIcon(row.iconId)) continue;
    const GeoPoint at{row.latitude, row.longitude};
    const double distance = geodesicDistance(point, at);
    if (!(distance <= radiusMetres)) continue;
    AlignTargetCandidate candidate;
    candidate.source = AlignTargetSource::parseMarker;
    candidate.id = "pm_" + row.objectId;
    const std::string_view name = base::trimmedText(row.name);
    candidate.title = name.empty() ? std::string("Marker") : std::string(name);
    candidate.point = at;
    candidate.distance = distance;
    candidate.height = row.height;
    candidate.bottomHeight = row.heightAboveGround;
    candidate.fromSeaLevel = row.fromSeaLevel;
    candidate.active = row.active;
    candidate.width = row.width;
    candidate.iconId = row.iconId;
    candidate.hasModel = hasText(row.modelId) || hasText(row.model);
    candidates.push_back(std::move(candidate));
  }
  co_return candidates;
}

std::optional<AlignTargetCandidate> localMarkerAlignTarget(const StoredMarkerRow& item, const GeoPoint& point,
                                                           double radiusMetres) {
  const Json data = markerDataMap(item);
  const std::optional<GeoPoint> at = readItemPosition(item, data);
  if (!at) return std::nullopt;
  const int iconId = markerIconId(item, data);
  if (isExcludedTargetIcon(iconId)) return std::nullopt;
  const auto active = data.find("active");
  if (active != data.end() && !readLooseFlag(*active)) return std::nullopt;
  const double distance = geodesicDistance(point, *at);
  if (!(distance <= radiusMetres)) return std::nullopt;

  const bool imported = data.contains("modelImported") && readLooseFlag(data["modelImported"]);
  const auto calibration = data.find("modelCalibration");
  const bool confirmed = calibration != data.end() && calibration->is_object() &&
                         calibration->contains("confirmed") && (*calibration)["confirmed"] == true;

  AlignTargetCandidate candidate;
  candidate.source = AlignTargetSource::localMarker;
  candidate.id = item.sid;
  candidate.title = markerTitle(item, data);
  candidate.point = *at;
  candidate.distance = distance;
  // An imported model's own height counts only once its calibration is confirmed.
  if (!imported || confirmed) {
    if (const std::optional<double> height = markerNumber(data, "height"); height && *height > 0) {
      candidate.height = height;
    }
  }
  candidate.bottomHeight = markerBottomHeight(data);
  if (const std::optional<double> width = markerNumber(data, "width"); width && *width > 0) candidate.width = width;
  candidate.fromSeaLevel = markerFromSeaLevel(data);
  candidate.iconId = iconId;
  candidate.hasModel = markerModelText(data).has_value();
  const auto pictures = data.find("pictures");
  candidate.hasPictures = pictures != data.end() && pictures->is_array() && !pictures->empty();
  candidate.readonly = data.contains("readonly") && readLooseFlag(data["readonly"]);
  candidate.active = active == data.end() || readLooseFlag(*active);
  candidate.uncalibratedModel = imported && !confirmed;
  return candidate;
}

}  // namespace orvane::common::alignment
