#pragma once

#include <optional>
#include <string_view>

namespace orvane::weather {

// The layers of the picture of a WMO weather code, back to front: the sky
// (sun by day, else the Moon or a star field), a cloud picture and a
// precipitation or fog picture. The pictures are asset paths of the cards
// package ("assets/weather/...").
struct WeatherCodeLayers {
  bool skyVisible = false;
  std::optional<std::string_view> cloudImage{};
  std::optional<std::string_view> precipitationImage{};

  friend bool operator==(const WeatherCodeLayers&, const WeatherCodeLayers&) = default;
};

// The layers of `code`; a code without a picture (and no code) has none.
WeatherCodeLayers weatherCodeLayers(std::optional<int> code);

// The code the sky calendar's day pictures show for a fog code (45, 48): clear
// (0) below 20 % cloud, partly cloudy (2) below 60 %, else overcast (3); any
// other code unchanged.
std::optional<int> dayPictureCode(std::optional<int> code, double cloudCoverPercent);

}  // namespace orvane::weather
