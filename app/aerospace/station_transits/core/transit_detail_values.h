#pragma once

#include <array>
#include <optional>
#include <string>

namespace orvane::aerospace {

struct StationTransitPrediction;

// How much of the station a photo of the transit resolves, best first.
enum class TransitDetailLevel { detailed, silhouette, dot };

// The shutter times offered for a transit, seconds, ascending.
inline constexpr std::array<double, 61> standardShutterSpeeds = {
    1.0 / 32000, 1.0 / 25600, 1.0 / 20000, 1.0 / 16000, 1.0 / 12800, 1.0 / 10000, 1.0 / 8000, 1.0 / 6400, 1.0 / 5000,
    1.0 / 4000,  1.0 / 3200,  1.0 / 2500,  1.0 / 2000,  1.0 / 1600,  1.0 / 1250,  1.0 / 1000, 1.0 / 800,  1.0 / 640,
    1.0 / 500,   1.0 / 400,   1.0 / 320,   1.0 / 250,   1.0 / 200,   1.0 / 160,   1.0 / 125,  1.0 / 100,  1.0 / 80,
    1.0 / 60,    1.0 / 50,    1.0 / 40,    1.0 / 30,    1.0 / 25,    1.0 / 20,    1.0 / 15,   1.0 / 13,   1.0 / 10,
    1.0 / 8,     1.0 / 6,     1.0 / 5,     1.0 / 4,     0.3,         0.4,         0.5,        0.6,        0.8,
    1,           1.3,         1.6,         2,           2.5,         3.2,         4,          5,          6,
    8,           10,          13,          15,          20,          25,          30};

// The focal lengths (mm) offered by the detail view's choice sheet.
inline constexpr std::array<double, 74> focalLengthChoices = {
    8,   9,   10,  11,  12,  13,  14,  15,  16,  17,   18,   20,   21,   23,   24,   25,   26,  27,  28,
    30,  32,  33,  35,  38,  40,  45,  50,  55,  56,   58,   60,   63,   64,   65,   70,   75,  80,  85,
    90,  100, 105, 110, 120, 135, 140, 150, 160, 180,  200,  210,  230,  240,  250,  280,  300, 350, 400,
    420, 450, 500, 560, 600, 700, 800, 840, 900, 1000, 1120, 1200, 1400, 1600, 1800, 2000, 3000};

// 36 mm over 9504 pixels, µm: the pitch used when no camera gives one.
inline constexpr double defaultPixelPitchUm = 3.787878787878788;
inline constexpr double kDefaultTransitFocalMm = 600;

// size / (2.5 · m^0.6) with m the Kasten–Young airmass at the elevation
// (m^0.6 taken as 1 when m is 1); arc seconds and degrees.
double detailScore(double angularSizeArcsec, double elevationDeg);
// Score ≥ 8 detailed, ≥ 4 silhouette, else (also not a number) dot.
TransitDetailLevel detailLevelForScore(double score);
// The level of a prediction's station size and elevation.
TransitDetailLevel transitDetailLevel(const StationTransitPrediction& prediction);
// 3, 2 or 1 stars.
int detailLevelStars(TransitDetailLevel level);

// Arc seconds per pixel: atan(pitch / 1000 / focal) · 206264.806; a pitch or
// focal length that is not a positive finite number is replaced by the
// defaults (3.7879 µm, 600 mm).
double pixelScaleArcsec(double pitchUm, double focalMm);

// The longest standard shutter time not above `secondsPerPixel`, 1/32000 s
// below all of them; none for an input that is not a positive finite number.
std::optional<double> recommendedShutterS(double secondsPerPixel);

// "<1 ms" when not a positive finite number; "1.23 s" from 1 s; else "457 ms".
std::string formatCrossingDuration(double seconds);

// "-" when not finite; "1.50°" from 1°; "30.0′" from 1′; else "36.0″" (the
// sign kept).
std::string formatSmallAngle(double degrees);

// A number with `decimals` digits after the point (C locale).
std::string fixedDecimals(double value, int decimals);

}  // namespace orvane::aerospace
