#pragma once

#include <optional>
#include <string_view>

namespace orvane::weather {

// The forecast cloud bands the camera-cloud layers draw, low to high.
enum class CloudBand { low, mid, high };

// "low", "mid" or "high".
std::string_view cloudBandName(CloudBand band);
// The band of exactly "low", "mid" or "high" (case matters), or none.
std::optional<CloudBand> cloudBandFromName(std::string_view name);
bool isCloudBandName(std::string_view name);

// The pressure surface (hPa) whose geopotential height the forecast gives
// for the band: 850, 600, 300.
int cloudBandPressureLevel(CloudBand band);

// The usual height of a band's clouds above sea level (metres): 1460, 4200, 9160.
double defaultCloudBandHeight(CloudBand band);

}  // namespace orvane::weather
