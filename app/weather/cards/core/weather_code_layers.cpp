/*
 * Maps a weather code to the pictures that are stacked to draw it: whether the sky shows, which
 * cloud lies over it and what falls or drifts in front. The mapping is one fixed switch with no
 * state. A second function adjusts the code of a whole day beforehand, replacing fog by a sky
 * state taken from the cloud cover.
 */
#include "weather/cards/core/weather_code_layers.h"

namespace orvane::weather {
namespace {

// These views point at string literals, which live as long as the program, so the returned layers
// may be kept freely.
constexpr std::string_view kCloud01 = "assets/weather/wc_cloud_01.png";
constexpr std::string_view kCloud02 = "assets/weather/wc_cloud_02.png";
constexpr std::string_view kCloud03 = "assets/weather/wc_cloud_03.png";
constexpr std::string_view kCloud50 = "assets/weather/wc_cloud_50.png";
constexpr std::string_view kCloud60 = "assets/weather/wc_cloud_60.png";
constexpr std::string_view kCloud70 = "assets/weather/wc_cloud_70.png";
constexpr std::string_view kCloud90 = "assets/weather/wc_cloud_90.png";

WeatherCodeLayers layers(bool sky, std::optional<std::string_view> cloud, std::optional<std::string_view> fall) {
  return {sky, cloud, fall};
}

}  // namespace

WeatherCodeLayers weatherCodeLayers(std::optional<int> code) {
  // No code gives the same default layers as a code the switch does not know.
  if (!code) return {};
  switch (*code) {
    case 0: return layers(true, std::nullopt, std::nullopt);
    case 1: return layers(true, kCloud01, std::nullopt);
    case 2: return layers(true, kCloud02, std::nullopt);
    case 3: return layers(false, kCloud03, std::nullopt);
    // The fog codes carry no cloud picture; the fog itself is the only layer.
    case 45: return layers(false, std::nullopt, "assets/weather/wc_fog_45.png");
    case 48: return layers(false, std::nullopt, "assets/weather/wc_fog_48.png");
    // Freezing drizzle shares the pictures of plain drizzle, 56 with 51 and 57 with 55, while
    // freezing rain (66 and 67) has its own.
    case 51: case 56: return layers(false, kCloud50, "assets/weather/wc_drizzle_51.png");
    case 53: return layers(false, kCloud50, "assets/weather/wc_drizzle_53.png");
    case 55: case 57: return layers(false, kCloud50, "assets/weather/wc_drizzle_55.png");
    case 61: return layers(false, kCloud60, "assets/weather/wc_rain_61.png");
    case 63: return layers(false, kCloud60, "assets/weather/wc_rain_63.png");
    case 65: return layers(false, kCloud60, "assets/weather/wc_rain_65.png");
    case 66: return layers(false, kCloud60, "assets/weather/wc_rain_66.png");
    case 67: return layers(false, kCloud60, "assets/weather/wc_rain_67.png");
    case 71: return layers(false, kCloud70, "assets/weather/wc_snow_71.png");
    case 73: return layers(false, kCloud70, "assets/weather/wc_snow_73.png");
    case 75: return layers(false, kCloud70, "assets/weather/wc_snow_75.png");
    case 77: return layers(false, kCloud70, "assets/weather/wc_snow_77.png");
    // Showers: the sky shows between the cells.
    case 80: return layers(true, kCloud70, "assets/weather/wc_rain_61.png");
    // Showers reuse the rain and snow pictures: 81 differs from 63 by the visible sky and by the
    // cloud.
    case 81: return layers(true, kCloud70, "assets/weather/wc_rain_63.png");
    case 82: return layers(true, kCloud70, "assets/weather/wc_rain_65.png");
    case 85: return layers(true, kCloud70, "assets/weather/wc_snow_71.png");
    case 86: return layers(true, kCloud70, "assets/weather/wc_snow_73.png");
    case 95: return layers(false, kCloud90, "assets/weather/wc_storm_95.png");
    case 96: return layers(false, kCloud90, "assets/weather/wc_storm_96.png");
    case 99: return layers(false, kCloud90, "assets/weather/wc_storm_99.png");
    default: return {};
  }
}

std::optional<int> dayPictureCode(std::optional<int> code, double cloudCoverPercent) {
  // An empty code compares unequal to both numbers, so it is returned as none.
  if (code != 45 && code != 48) return code;
  // The bounds belong to the cloudier side: fog with 19 % cover becomes 0, with 20 % it becomes 2
  // and with 60 % it becomes 3.
  return cloudCoverPercent < 20 ? 0 : cloudCoverPercent < 60 ? 2 : 3;
}

}  // namespace orvane::weather
