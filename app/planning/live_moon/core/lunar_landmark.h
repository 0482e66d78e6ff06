#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::planning {

enum class LunarLandmarkKind { crater, mare, mountain };

// A named place on the near side: selenographic latitude (north positive)
// and longitude (east positive) in degrees, size in km, and the label's
// offset in logical pixels from the marker to its top-left corner.
struct LunarLandmark {
  std::string_view name;
  std::string_view chineseName;
  double latitude;
  double longitude;
  double sizeKm;
  double labelDx;
  double labelDy;
  LunarLandmarkKind kind;
};

inline constexpr std::size_t kLunarLandmarkCount = 27;

// The marked landmarks in their table order.
const std::array<LunarLandmark, kLunarLandmarkCount>& lunarLandmarks();

// The traditional Chinese name of a landmark's English name, none when unknown.
std::optional<std::string_view> traditionalLandmarkName(std::string_view englishName);

// The app locale as the landmark names need it: canonical language, script
// and country codes (empty when absent).
struct LandmarkLocale {
  std::string language;
  std::string script;
  std::string country;
};

// Whether the locale shows Chinese names at all.
bool isChineseLocale(const LandmarkLocale& locale);
// Whether a Chinese locale writes the traditional forms: the Hant script or TW, HK and MO.
bool isTraditionalChineseLocale(const LandmarkLocale& locale);

// English outside Chinese; traditional for the Hant script or TW, HK and MO
// (simplified when the map has none); simplified otherwise.
std::string landmarkDisplayName(const LunarLandmark& landmark, const LandmarkLocale& locale);

}  // namespace orvane::planning
