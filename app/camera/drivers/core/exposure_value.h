#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::camera {

// The usable window of an 8-bit spot reading: 8 and below are crushed black,
// 250 and above clipped white.
inline constexpr int kSpotReadingLow = 9;
inline constexpr int kSpotReadingHigh = 249;
// At or below this EV100 the live view cannot follow a probe; a captured
// frame is metered instead.
inline constexpr double kCapturePathEv100 = -4.5;
// The spot code that a correct exposure puts mid-scale.
inline constexpr int kSpotReferenceCode = 205;

// log2(N² / t) − log2(ISO / 100): f-number N, time t in seconds.
double exposureEv100(double fNumber, double seconds, double iso);

// The linear light of an 8-bit code (sRGB decoding of code / 255, the code
// limited to 0..255 first).
double spotCodeLinear(int code);
// log2 of the code's linear light over that of kSpotReferenceCode: the EV a
// spot of that code lies above (or below) the exposure. Code 0 gives −∞.
double spotCodeEvOffset(int code);

// The reading lies in 9..249.
bool spotReadingInWindow(int code);

// How one end of a scene is probed.
enum class ExposureProbePath {
  none,      // the reading is already on the scale
  capture,   // meter a captured frame
  stepping,  // move shutter and ISO, meter live-view frames
};
// none for a reading in the window; capture when the exposure's EV100 is
// known and at most −4.5; stepping otherwise (above, or unknown).
ExposureProbePath exposureProbePathFor(int readingCode, std::optional<double> ev100);

// A shutter time as the probe's console lines write it: "?" when unknown;
// from 1 s "1.3s" (one decimal below 10 s) or "30s"; below, "1/" and 1/t
// rounded (halves away from zero).
std::string probeShutterText(std::optional<double> seconds);
// "<shutter> ISO <iso>", with "?" for an unknown ISO: "1/250 ISO 400".
std::string probeExposureText(std::optional<double> seconds, std::optional<std::int64_t> iso);

}  // namespace orvane::camera
