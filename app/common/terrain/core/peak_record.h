#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::common::inline terrain {

// One row of the backend class "Peak".
struct PeakRecord {
  std::string objectId;
  std::string name;                      // empty when absent
  std::optional<std::string> localName;  // the name for the device's language
  double latitude = 0;                   // degrees
  double longitude = 0;                  // degrees
  double elevation = 0;                  // metres above sea level; 0 when absent
  double viewScore = 0;                  // 0 when absent

  bool operator==(const PeakRecord&) const = default;
};

// A peak row holding a value of the wrong type: the whole reply is unusable.
class MalformedPeakRow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The keys tried in "localizedNames" for a locale (language in canonical
// form): "zh_Hant" first for Chinese in the Hant script or from TW, HK or MO,
// then "zh"; else the language; then "en"; each once.
std::vector<std::string> peakNameLocaleKeys(std::string_view language, std::string_view script,
                                            std::string_view country);

// The local name of a row: the first non-empty "localizedNames" entry under
// `localeKeys` that differs from `name`, else "localName" when it does.
std::optional<std::string> chooseLocalizedPeakName(const nlohmann::json& row, const std::string& name,
                                                   const std::vector<std::string>& localeKeys);

// Reads a row: none without "objectId" or a latitude and longitude under
// "location"; throws MalformedPeakRow for a value of the wrong type.
std::optional<PeakRecord> readPeakRecord(const nlohmann::json& row, const std::vector<std::string>& localeKeys);

}  // namespace orvane::common::terrain
