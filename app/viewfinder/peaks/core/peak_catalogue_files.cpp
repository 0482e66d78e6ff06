/*
 * Reads the JSON of the peak catalogue and ranks its peaks for an observer. Both parsers go
 * through readList, which checks the outer shape and hands over one entry at a time; the first bad
 * entry throws, so a caller gets a complete list or none. The resulting regions are narrowed to a
 * place by regionsAt, and the peaks of loaded regions go to rankPeakCandidates, which filters by
 * distance, scores, sorts and cuts. Nothing here keeps state between calls.
 */
#include "viewfinder/peaks/core/peak_catalogue_files.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "base/json_parse.h"
#include "common/geo/china_datums.h"
#include "common/geo/geodesy.h"
#include "viewfinder/peaks/core/visible_peak.h"

namespace orvane::viewfinder {
namespace {

using nlohmann::json;

constexpr double kMinDistanceKm = 0.05;
constexpr double kMaxDistanceKm = 80;
constexpr std::size_t kMaxCandidates = 32;

[[noreturn]] void fail(std::string_view source, const std::string& what) {
  throw PeakCatalogueError(std::string(source) + ": " + what);
}

// The list under `key` of a JSON object whose entries are all objects.
const json& objectList(const json& root, const char* key, std::string_view source) {
  if (!root.is_object()) fail(source, "not a JSON object");
  const auto found = root.find(key);
  if (found == root.end() || !found->is_array()) fail(source, std::string("no list \"") + key + "\"");
  for (std::size_t i = 0; i < found->size(); ++i) {
    if (!(*found)[i].is_object()) fail(source, std::string(key) + "[" + std::to_string(i) + "] is not an object");
  }
  // The reference points into `root`, which must outlive it; readList therefore holds the parsed
  // root in a local while it reads.
  return *found;
}

// Invalid JSON comes back as a discarded value instead of a parser exception, and is turned here
// into the one error type that names the source.
json parse(std::string_view text, std::string_view source) {
  json root = base::parseJsonOrDiscarded<json>(text);
  if (root.is_discarded()) fail(source, "not valid JSON");
  return root;
}

// Builds the path of a value for error messages: ("peaks", 3, "lat") gives peaks[3].lat.
std::string entryName(const char* list, std::size_t index, const char* key) {
  return std::string(list) + "[" + std::to_string(index) + "]." + key;
}

std::string requiredString(const json& entry, const char* list, std::size_t index, const char* key,
                           std::string_view source) {
  const auto found = entry.find(key);
  if (found == entry.end() || !found->is_string()) fail(source, entryName(list, index, key) + " is not a string");
  return found->get<std::string>();
}

// A NaN must not get through: as an elevation it would make the ranking score NaN, and std::sort
// needs a consistent order.
double requiredNumber(const json& entry, std::size_t index, const char* key, std::string_view source) {
  const auto found = entry.find(key);
  if (found == entry.end() || !found->is_number()) fail(source, entryName("peaks", index, key) + " is not a number");
  const double value = found->get<double>();
  if (!std::isfinite(value)) fail(source, entryName("peaks", index, key) + " is not finite");
  return value;
}

// Each object of the list under `key`, read by `read` (entry, index), in order.
template <class T, class Read>
std::vector<T> readList(std::string_view text, const char* key, std::string_view source, Read read) {
  const json root = parse(text, source);
  const json& list = objectList(root, key, source);
  std::vector<T> items;
  items.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) items.push_back(read(list[i], i));
  return items;
}

}  // namespace

// Bounds are read by position as south, west, north, east; entries after the fourth are ignored.
std::vector<PeakRegion> parsePeakManifest(std::string_view text, std::string_view source) {
  return readList<PeakRegion>(text, "regions", source, [&](const json& entry, std::size_t i) {
    PeakRegion region;
    region.id = requiredString(entry, "regions", i, "id", source);
    region.asset = requiredString(entry, "regions", i, "asset", source);
    const auto bounds = entry.find("bounds");
    // The size test has to come before all_of, which steps four entries from the start without
    // checking.
    if (bounds == entry.end() || !bounds->is_array() || bounds->size() < 4 ||
        !std::all_of(bounds->begin(), bounds->begin() + 4, [](const json& v) { return v.is_number(); })) {
      fail(source, entryName("regions", i, "bounds") + " does not hold four numbers");
    }
    region.south = (*bounds)[0].get<double>();
    region.west = (*bounds)[1].get<double>();
    region.north = (*bounds)[2].get<double>();
    region.east = (*bounds)[3].get<double>();
    return region;
  });
}

std::vector<CataloguePeak> parsePeakRegion(std::string_view text, std::string_view source) {
  return readList<CataloguePeak>(text, "peaks", source, [&](const json& entry, std::size_t i) {
    CataloguePeak peak;
    peak.name = requiredString(entry, "peaks", i, "name", source);
    peak.latitude = requiredNumber(entry, i, "lat", source);
    peak.longitude = requiredNumber(entry, i, "lon", source);
    peak.elevation = requiredNumber(entry, i, "ele", source);
    // An absent prominence stays empty and scores as 0, but a key that is present with null or
    // text fails the whole file.
    if (entry.contains("prominence")) peak.prominence = requiredNumber(entry, i, "prominence", source);
    // These two are checked for their type and then dropped; CataloguePeak has no place for them.
    for (const char* key : {"wikidata", "source"}) {
      if (entry.contains(key)) requiredString(entry, "peaks", i, key, source);
    }
    return peak;
  });
}

// The margin is about 0.72 degrees, so a region whose north is 30 still counts at 30.7 but not at
// 30.8. It lets a place just outside a region see peaks inside it, and neighbouring regions can
// both match.
std::vector<PeakRegion> regionsAt(const std::vector<PeakRegion>& regions, double latitude, double longitude) {
  if (latitude == 0 && longitude == 0) return {};
  const double m = kPeakRegionMarginDegrees;
  std::vector<PeakRegion> found;
  for (const PeakRegion& region : regions) {
    if (region.south - m <= latitude && latitude <= region.north + m && region.west - m <= longitude &&
        longitude <= region.east + m) {
      found.push_back(region);
    }
  }
  return found;
}

double peakDistanceKm(double latitude1, double longitude1, double latitude2, double longitude2) {
  return common::haversineKm(latitude1, longitude1, latitude2, longitude2);
}

// A 3000 m peak with 400 m prominence at 50 km scores 3000 + 600 - 400 = 3200. One more kilometre
// costs as much as 8 m of height.
double peakCandidateScore(const PeakCandidate& candidate) {
  return candidate.peak.elevation + 1.5 * candidate.peak.prominence.value_or(0) - 8 * candidate.distanceKm;
}

// The comparison is strict, as std::sort requires: two equal scores answer false both ways round.
bool comparePeakCandidates(const PeakCandidate& a, const PeakCandidate& b) {
  return peakCandidateScore(b) < peakCandidateScore(a);
}

std::vector<PeakCandidate> rankPeakCandidates(const std::vector<CataloguePeak>& peaks, double latitude,
                                              double longitude, double eyeHeight) {
  std::vector<PeakCandidate> candidates;
  for (const CataloguePeak& peak : peaks) {
    const double distance = peakDistanceKm(latitude, longitude, peak.latitude, peak.longitude);
    // Written as a negated range so that a NaN distance, which fails both comparisons, is skipped
    // too.
    if (!(distance > kMinDistanceKm && distance <= kMaxDistanceKm)) continue;
    // The distance is in kilometres here, while the angle function takes metres. The angle is only
    // reported: it neither filters nor ranks, so peaks below the horizon stay in.
    const double angle = elevationAngleWithCurvature(eyeHeight, distance * 1000, peak.elevation);
    candidates.push_back({peak, distance, common::initialBearing(latitude, longitude, peak.latitude, peak.longitude),
                          angle * 180 / std::numbers::pi});
  }
  std::sort(candidates.begin(), candidates.end(), comparePeakCandidates);
  // The cut must follow the sort, or it would keep the first 32 in file order instead of the best.
  if (candidates.size() > kMaxCandidates) candidates.resize(kMaxCandidates);
  return candidates;
}

}  // namespace orvane::viewfinder
