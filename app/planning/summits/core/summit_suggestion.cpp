#include "planning/summits/core/summit_suggestion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/geo/china_datums.h"

namespace orvane::planning {
namespace {

constexpr double kDuplicateDistanceKm = 20.0;

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::optional<double> decimalOf(std::string_view text) {
  const std::string trimmed = trimmedText(text);
  if (trimmed.empty()) return std::nullopt;
  double value = 0;
  const char* first = trimmed.data();
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string trimmedText(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::optional<CloudSeaSummit> findDuplicateSummitByName(const std::vector<CloudSeaSummit>& summits,
                                                      std::string_view typedName) {
  const std::string typed = lowerCase(trimmedText(typedName));
  if (typed.empty()) return std::nullopt;
  for (const CloudSeaSummit& summit : summits) {
    const std::string name = lowerCase(summit.nameEn);
    if (name.find(typed) != std::string::npos || typed.find(name) != std::string::npos) return summit;
  }
  return std::nullopt;
}

std::optional<CloudSeaSummit> findNearestSummitWithin20Km(const std::vector<CloudSeaSummit>& summits, double latitude,
                                                        double longitude) {
  const CloudSeaSummit* nearest = nullptr;
  double nearestKm = std::numeric_limits<double>::infinity();
  for (const CloudSeaSummit& summit : summits) {
    const double km = common::haversineKm(latitude, longitude, summit.latitude, summit.longitude);
    if (km < nearestKm) {
      nearest = &summit;
      nearestKm = km;
    }
  }
  if (!nearest || !(nearestKm <= kDuplicateDistanceKm)) return std::nullopt;
  return *nearest;
}

std::optional<SuggestedPoint> parseSuggestedPoint(std::string_view latitude, std::string_view longitude,
                                                  std::string_view elevation) {
  const auto lat = decimalOf(latitude);
  const auto lng = decimalOf(longitude);
  const auto height = decimalOf(elevation);
  if (!lat || !lng || !height || *lat < -90 || *lat > 90 || *lng < -180 || *lng > 180) return std::nullopt;
  return SuggestedPoint{*lat, *lng, *height};
}

std::string suggestionMountainId(std::string_view nameEn) {
  std::string id;
  bool pendingSeparator = false;
  for (const char c : lowerCase(nameEn)) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      if (pendingSeparator && !id.empty()) id += '_';
      pendingSeparator = false;
      id += c;
    } else {
      pendingSeparator = true;
    }
  }
  return id;
}

nlohmann::ordered_json suggestionDocument(const SummitSuggestionTexts& texts, const SuggestedPoint& point,
                                          std::string_view locale, std::string_view appVersion,
                                          std::string_view buildNumber) {
  const std::string nameEn = trimmedText(texts.nameEn);
  const std::string nameZh = trimmedText(texts.nameZh);
  const std::string notes = trimmedText(texts.notes);
  nlohmann::ordered_json document;
  document["mountainId"] = suggestionMountainId(nameEn);
  document["nameEn"] = nameEn;
  if (!nameZh.empty()) document["nameZh"] = nameZh;
  document["countryEn"] = trimmedText(texts.country);
  document["regionEn"] = trimmedText(texts.region);
  document["lat"] = point.latitude;
  document["lng"] = point.longitude;
  document["viewElevationM"] = point.elevationM;
  if (!notes.empty()) document["notes"] = notes;
  document["status"] = "pending";
  document["enabled"] = false;
  document["locale"] = std::string(locale);
  document["appVersion"] = std::string(appVersion);
  document["buildNumber"] = std::string(buildNumber);
  return document;
}

}  // namespace orvane::planning
