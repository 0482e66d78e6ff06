#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace orvane::aerospace {

// The identities and frame proportions of the small sky previews that show
// how a pass or transit shot will be framed.

// A real number as a decimal text that always shows a fraction: 50 gives
// "50.0", 85.5 gives "85.5".
std::string decimalNumberText(double value);

// "station-pass-shoot-vr-", the pass id, "-", the first track point's time
// (ms since the epoch), "-", the number of track points, "-", the focal
// length: changes whenever what the pass preview shows changes.
std::string stationPassShootPreviewKey(const std::string& passId, std::int64_t firstPointMs, std::size_t pointCount,
                                       double focalMm);
// "station-transit-framing-", the transit id, "-", its time (ms since the
// epoch), "-", the focal length.
std::string stationTransitFramingKey(const std::string& transitId, std::int64_t transitMs, double focalMm);

// The long side over the short side of a sensor; 1.5 when the short side is
// not above 0.
double cameraFrameRatio(double widthMm, double heightMm);
// The composition's width-to-height ratio when one is chosen, else the
// camera's frame ratio.
double transitFrameRatio(std::optional<double> compositionRatio, double widthMm, double heightMm);

}  // namespace orvane::aerospace
