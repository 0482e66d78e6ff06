#pragma once

namespace orvane::weather {

// The parts of a firefall rating, each 0..1.

// How far (degrees, 0..180) an azimuth lies from the fall's backlight bearing.
double firefallAzimuthError(double azimuth);
// Alignment of a body azimuthError degrees off the bearing at `altitude`
// degrees: full within 3 degrees of the bearing and 1 degree of the horizon,
// nothing beyond 9 degrees off or 7 degrees up or down; the bearing weighs 0.78.
double geometryScore(double azimuthError, double altitude);
// A clear sky under `cloudCover` percent: 1 at 0 %, nothing from 70 %.
double clearSkyScore(double cloudCover);
// A rough flow of the fall from the day's water (precipitation and snowfall,
// mm) and its highest temperature (degrees C): melt starts above 1 degree.
double flowScore(double waterMm, double maxTemperature);
// Moonlight bright enough to light the fall: 0 below 65 % illumination, 1 at full.
double moonlightScore(double illumination);

// How a firefall candidate's score reads.
enum class FirefallVerdict { good, possible, poor };
// good from 0.72, possible from 0.45, else poor.
FirefallVerdict firefallVerdictFor(double score);

}  // namespace orvane::weather
