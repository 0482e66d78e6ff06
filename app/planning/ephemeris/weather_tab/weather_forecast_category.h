#pragma once

namespace orvane::planning::ephemeris {

// The section the embedded weather forecast tool opens at.
enum class WeatherForecastInitialCategory { all, basic, photography, airQuality };

}  // namespace orvane::planning::ephemeris
