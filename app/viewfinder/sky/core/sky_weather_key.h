#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::viewfinder {

// The forecast model the sky weather falls back to when none is named.
inline constexpr const char* kDefaultSkyWeatherModel = "gfs";

// The key of one sky weather model: the 0.05-degree weather cell of the place
// (round(latitude x 20) "_" round(longitude x 20), halves away from zero),
// the whole UTC hours since the epoch and the model id ("gfs" for none), all
// joined by "_". Near places of one cell, one hour and one model share it.
std::string skyWeatherKey(std::int64_t millisecondsSinceEpoch, const std::optional<std::string>& model,
                          double latitude, double longitude);

}  // namespace orvane::viewfinder
