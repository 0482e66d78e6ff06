#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "user_data/tracks/core/track.h"

namespace orvane::map {

// The pieces a track's line is drawn in: a new segment at every sample whose
// segment flag is set (a flag on the first sample starts nothing new), each
// split again where consecutive longitudes differ by more than 180 degrees.
// Pieces are numbered by their place here; one of fewer than two points is
// not drawn but keeps its number.
std::vector<std::vector<common::GeoPoint>> trackLinePieces(const std::vector<user_data::KmlPoint>& samples);

// Whether the track's line is drawn emphasised: it is the selected track, or
// nothing is selected and it is the active track or there is none.
bool trackEmphasised(std::string_view id, const std::optional<std::string>& selectedId,
                     const std::optional<std::string>& activeId);
// The line colour (ARGB): the track's own with alpha 1.0 or 0.45, else the
// track green FF22C55E or 8022C55E.
std::uint32_t trackLineColour(std::optional<std::int64_t> lineColour, bool emphasised);
inline double trackLineWidth(bool emphasised) { return emphasised ? 3 : 2; }

// The smallest distance in logical pixels, at map zoom `zoom` (Web Mercator,
// 256-pixel tiles), from `tap` to the segments between consecutive samples;
// none with fewer than two samples.
std::optional<double> trackTapDistancePx(const common::GeoPoint& tap, const std::vector<user_data::KmlPoint>& samples,
                                         double zoom);
// How near a tap must come to a line to pick its track (logical pixels).
inline constexpr double kTrackTapTolerancePx = 18;

// The camera that shows every sample: its centre and zoom.
struct TrackFitCamera {
  common::GeoPoint centre{};
  double zoom = 0;
};
std::optional<TrackFitCamera> fitCameraToSamples(const std::vector<user_data::KmlPoint>& samples);
// The zoom at which a circle of radius `radiusKm` fills the view, 2..15.
double zoomForRadius(double radiusKm, double latitude);

// Whether `point` lies at least 32 logical pixels inside every edge of a view
// of `width` x `height`.
bool wellInsideView(double x, double y, double width, double height);

// The rocket vehicle shown at `elapsed` seconds after lift-off: "falcon9_full"
// for the whole rocket, "falcon9_s1" or "falcon9_s2" for a stage; the icon of
// a flight by its aircraft icon class; none for trails.
std::optional<std::string> positionIconName(const user_data::Track& track, std::optional<double> elapsed,
                                            std::string_view aircraftIconClass = "airliner");
// The icon of an aircraft icon class: the classes that have one map to
// themselves, "high_vortex" to "heavy_2e", anything else to "airliner".
std::string aircraftPositionIcon(std::string_view iconClass);
// The marker side in logical pixels: 30, scaled by the shown vehicle's length
// for rockets (full rocket 68.3 m, first stage 42.6 m, second stage 25.7 m).
double positionMarkerSize(const user_data::Track& track, std::optional<double> elapsed);
// Seconds since the track's recorded start measured from 1970, plus
// `fraction` of its recorded span.
double positionElapsedSeconds(const user_data::Track& track, double fraction);
// The position marker colour (ARGB): trails FF22C55E, rockets FFB8C0CC,
// flights by altitude (pickAltitudeColor of the altitude in feet).
inline constexpr std::uint32_t kTrailMarkerColour = 0xFF22C55Eu;
inline constexpr std::uint32_t kRocketMarkerColour = 0xFFB8C0CCu;

}  // namespace orvane::map
