#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "planning/summits/core/cloud_sea_summit.h"

namespace orvane::planning {

// The first listed summit whose lower-cased English name contains the typed
// name (trimmed, lower-cased) or is contained in it; none for a blank name.
std::optional<CloudSeaSummit> findDuplicateSummitByName(const std::vector<CloudSeaSummit>& summits,
                                                      std::string_view typedName);

// The nearest listed summit by great-circle distance (the first of equal
// ones) when it lies no more than 20 km from the point; none otherwise.
std::optional<CloudSeaSummit> findNearestSummitWithin20Km(const std::vector<CloudSeaSummit>& summits, double latitude,
                                                        double longitude);

// The position and viewpoint elevation of a suggestion, read from the
// trimmed texts; none when one is no number or the position is off the globe
// (latitude −90..90, longitude −180..180). The elevation has no range.
struct SuggestedPoint {
  double latitude = 0;
  double longitude = 0;
  double elevationM = 0;
};
std::optional<SuggestedPoint> parseSuggestedPoint(std::string_view latitude, std::string_view longitude,
                                                  std::string_view elevation);

// What the user typed into the suggestion form.
struct SummitSuggestionTexts {
  std::string nameEn{};
  std::string nameZh{};
  std::string country{};
  std::string region{};
  std::string latitude{};
  std::string longitude{};
  std::string elevation{};
  std::string notes{};
};

// The summit's id from its English name: lower case, every run of
// characters outside a-z and 0-9 one "_", none at the ends ("Mt. Fuji
// (Yoshida)" gives "mt_fuji_yoshida").
std::string suggestionMountainId(std::string_view nameEn);

// The new backend object of a suggestion: pending and disabled, the Chinese
// name and the notes only when given, with the UI locale and the app's
// version and build.
nlohmann::ordered_json suggestionDocument(const SummitSuggestionTexts& texts, const SuggestedPoint& point,
                                          std::string_view locale, std::string_view appVersion,
                                          std::string_view buildNumber);

// The text without blanks at its ends.
std::string trimmedText(std::string_view text);

}  // namespace orvane::planning
