#include "common/settings/settings_payload.h"

#include <array>
#include <cstdint>
#include <utility>

#include "base/json_parse.h"

namespace orvane::common::inline settings {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kVersion1Codes = {{
    {"ms", "PREF_HOME_MAP_STYLE"},
    {"mp", "PREF_HOME_MAP_PROVIDER"},
    {"as", "PREF_HOME_AMAP_TILE_SOURCE"},
    {"gs", "PREF_HOME_GOOGLE_TILE_SOURCE"},
    {"lp", "PREF_HOME_MAP_LIGHT_POLLUTION"},
    {"ly", "PREF_HOME_MAP_LIGHT_POLLUTION_YEAR"},
    {"ec", "PREF_HOME_MAP_ECLIPSE_PATH"},
    {"os", "PREF_HOME_MAP_OFFLINE_SATELLITE"},
    {"wo", "PREF_HOME_MAP_WINDY_OVERLAY"},
    {"wm", "PREF_HOME_MAP_WINDY_MODEL"},
    {"wl", "PREF_HOME_MAP_WINDY_LEVEL"},
    {"oa", "overlay_prefs_ar_v2"},
    {"oc", "overlay_prefs_compass_v3"},
    {"lf", "lens_focal_overrides"},
}};

std::optional<std::string_view> preferenceKeyOfCode(std::string_view code) {
  for (const auto& [shortCode, key] : kVersion1Codes) {
    if (shortCode == code) return key;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SettingsPayload> readSettingsPayload(std::string_view data) {
  const Json document = base::parseJsonOrDiscarded<Json>(data);
  if (!document.is_object()) return std::nullopt;
  const auto values = document.find("p");
  if (values == document.end() || !values->is_object()) return std::nullopt;

  SettingsPayload payload;
  // Only an integer is a version: 2.0 is no version-2 mark and reads as 1.
  if (const auto version = document.find("v"); version != document.end() && version->is_number_integer()) {
    payload.version = version->is_number_unsigned() && version->get<std::uint64_t>() > INT64_MAX
                           ? INT64_MAX
                           : version->get<std::int64_t>();
  }
  for (const auto& [key, value] : values->items()) {
    if (payload.version > 1) {
      payload.prefs[key] = value;
    } else if (const auto preferenceKey = preferenceKeyOfCode(key)) {
      payload.prefs[std::string(*preferenceKey)] = value;
    }
  }
  if (const auto removed = document.find("r"); removed != document.end() && removed->is_array()) {
    for (const auto& key : *removed) {
      // A list of removed keys with anything but texts is a damaged record.
      if (!key.is_string()) return std::nullopt;
      payload.removed.insert(key.get<std::string>());
    }
  }
  if (const auto author = document.find("a"); author != document.end() && author->is_string()) {
    payload.author = author->get<std::string>();
  }
  return payload;
}

}  // namespace orvane::common::settings
