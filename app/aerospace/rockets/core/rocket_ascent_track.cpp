/*
 * Turns trajectory rows into an ascent track with the observer's view and the sunlight at each
 * sample. Rows hold latitude, longitude, height and, where present, time and stage number in that
 * order. The builder first settles the separation time, by detection in the rows or from the
 * caller, and interpolates a row there. It then computes the samples and finally scans them in
 * order for the first sunlit and the first visible one.
 */
#include "aerospace/rockets/core/rocket_ascent_track.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "common/geo/china_datums.h"
#include "common/geo/geodesy.h"

namespace orvane::aerospace {
namespace {

constexpr double kRadiusKm = 6371;
constexpr double kDeg = std::numbers::pi / 180.0;
// About 3.16e12 ms, far inside the range of a 64-bit count.
constexpr double kMaxOffsetMs = 100.0 * 365.25 * 86400e3;

// Maps any finite longitude to [-180, 180): 190 becomes -170 and 180 becomes -180. The second fmod
// is needed because fmod keeps the sign of a negative argument.
double wrapLongitude(double lng) { return std::fmod(std::fmod(lng + 540, 360) + 360, 360) - 180; }

bool isModelMade(TrajConfidence confidence) {
  return confidence == TrajConfidence::provisional || confidence == TrajConfidence::numerical;
}

// Degrees above the horizon at sea level, without refraction, so it can be compared directly with
// a geometric horizon dip.
double sunAltitudeAt(std::int64_t millis, double lat, double lng) {
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(millis);
  const astro::Observer observer{lat, lng, 0};
  const auto sun = astro::computeEquatorial(astro::Body::Sun, time, observer, astro::EquatorEpoch::OfDate);
  return astro::computeHorizon(time, observer, sun.ra, sun.dec, astro::Refraction::None).altitude;
}

std::string lowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

const char* trajConfidenceMessageKey(TrajConfidence confidence) {
  switch (confidence) {
    case TrajConfidence::imported: return "rocket_traj_conf_imported";
    case TrajConfidence::mission: return "rocket_traj_conf_mission";
    case TrajConfidence::manual: return "rocket_traj_conf_manual";
    case TrajConfidence::server: return "rocket_traj_conf_server";
    case TrajConfidence::provisional: return "rocket_traj_conf_provisional";
    case TrajConfidence::numerical: return "rocket_traj_conf_numerical";
    case TrajConfidence::category: return "rocket_traj_conf_category";
  }
  // Reached only by a value outside the enumerators.
  return "rocket_traj_conf_category";
}

std::optional<double> stageSeparationTime(const RocketLaunch& launch) {
  if (launch.stageSeparationOverrideS) return launch.stageSeparationOverrideS;
  // Two passes, so that a MECO standing earlier in the timeline doesn't win: with MECO at 150 s
  // and stage-2 separation at 153 s the result is 153.
  for (const auto& event : launch.timeline) {
    if (event.typeId == 13 || lowerAscii(event.abbrev) == "stage 2 separation") return event.relativeTimeS;
  }
  for (const auto& event : launch.timeline) {
    std::string upper = event.abbrev;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (event.typeId == 12 || upper == "MECO") return event.relativeTimeS;
  }
  return std::nullopt;
}

// Works on finite differences: rows give speeds, speeds give accelerations, and both are stamped
// with the midpoint of their interval. Rows at 145, 155 and 165 s give speeds at 150 and 160 s; if
// those are 2.0 and 1.9 km/s, the acceleration is -0.01 km/s² at 155 s.
std::optional<double> detectSeparationTime(const TrackRows& rows) {
  if (rows.size() < 3) return std::nullopt;
  if (rows.front().size() >= 5) {
    // The stage is compared with that of the first row, so numbering may start at any value. If it
    // doesn't rise, the search goes on with the speeds.
    const double firstStage = rows.front()[4];
    for (const TrackRow& row : rows) {
      if (row.size() >= 5 && row[4] > firstStage) return row.size() >= 4 ? std::optional<double>(row[3]) : std::nullopt;
    }
  }
  if (rows.front().size() <= 3) return std::nullopt;
  struct Timed {
    double time, value;
  };
  std::vector<Timed> speeds;
  for (std::size_t j = 1; j < rows.size(); ++j) {
    if (rows[j].size() < 4 || rows[j - 1].size() < 4) continue;
    const double dt = rows[j][3] - rows[j - 1][3];
    // Skips repeated or backward times, which would divide by zero or flip the sign; written as a
    // negation, it rejects NaN as well.
    if (!(dt > 0)) continue;
    const double d = common::haversineKm(rows[j - 1][0], rows[j - 1][1], rows[j][0], rows[j][1]);
    const double dh = rows[j][2] - rows[j - 1][2];
    speeds.push_back({(rows[j][3] + rows[j - 1][3]) / 2, std::sqrt(d * d + dh * dh) / dt});
  }
  if (speeds.size() < 3) return std::nullopt;
  std::vector<Timed> accelerations;
  for (std::size_t j = 1; j < speeds.size(); ++j) {
    const double dt = speeds[j].time - speeds[j - 1].time;
    if (!(dt > 0)) continue;
    accelerations.push_back({(speeds[j].time + speeds[j - 1].time) / 2, (speeds[j].value - speeds[j - 1].value) / dt});
  }
  if (accelerations.empty()) return std::nullopt;
  const auto largest = std::max_element(accelerations.begin(), accelerations.end(),
                                        [](const Timed& a, const Timed& b) { return a.value < b.value; });
  // Rows that show no speeding up at all aren't read as an ascent, so a slowdown in them means
  // nothing.
  if (!(largest->value > 0)) return std::nullopt;
  const Timed* smallest = nullptr;
  for (const Timed& a : accelerations) {
    if (a.time >= 40 && a.time <= 480 && (smallest == nullptr || a.value < smallest->value)) smallest = &a;
  }
  // A mere dip in acceleration is not enough: the rocket must actually slow down within the
  // window.
  if (smallest != nullptr && smallest->value < 0) return smallest->time;
  return std::nullopt;
}

// Takes at least one row, because the highest sample is dereferenced without a check. Rows from a
// provisional profile or the solver keep the caller's separation time; for other sources a time
// detected in the rows replaces it.
RocketAscentTrack buildAscentTrackFromRows(const TrackRows& rows, const AscentTrackInputs& in) {
  std::optional<double> separation = in.separationS;
  if (!isModelMade(in.confidence)) {
    if (const auto detected = detectSeparationTime(rows)) separation = detected;
  }
  // Infinity lies before no row time, so nothing is inserted for model-made rows without a
  // separation. The default serves only to place the extra row: `separation` stays empty, and so
  // does the track's separationS.
  const double split = separation ? *separation
                       : isModelMade(in.confidence) ? std::numeric_limits<double>::infinity()
                                                    : kDefaultSeparationS;
  TrackRows copy;
  copy.reserve(rows.size() + 1);
  bool inserted = false;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    // Strict on both sides: a row already at the split time gets no twin, and the two times
    // differ, so the division below is sound.
    if (!inserted && j >= 1 && rows[j - 1].size() >= 4 && rows[j].size() >= 4 && rows[j - 1][3] < split &&
        split < rows[j][3]) {
      const TrackRow& a = rows[j - 1];
      const TrackRow& b = rows[j];
      const double c = (split - a[3]) / (b[3] - a[3]);
      // The shorter way round in longitude: from 179 to -179 it is +2, not -358, so the halfway
      // point lands on the date line instead of near longitude 0.
      const double delta = std::fmod(std::fmod(b[1] - a[1] + 540, 360) + 360, 360) - 180;
      TrackRow row{a[0] + (b[0] - a[0]) * c, wrapLongitude(a[1] + delta * c), a[2] + (b[2] - a[2]) * c, split};
      // The new row takes the stage number of the row after it.
      if (b.size() >= 5) row.push_back(b[4]);
      copy.push_back(std::move(row));
      inserted = true;
    }
    copy.push_back(rows[j]);
  }

  RocketAscentTrack track;
  track.inclination = in.inclination;
  track.confidence = in.confidence;
  track.sourceAddress = in.sourceAddress;
  track.ascentEndS = in.ascentEndS;
  track.separationS = separation;
  const std::int64_t liftoffMs = in.launchTime.millisecondsSinceEpoch();
  for (const TrackRow& row : copy) {
    AscentTrackSample sample;
    sample.latitude = row[0];
    sample.longitude = row[1];
    sample.altitudeKm = row[2];
    // Rows without a time column are placed at liftoff.
    sample.timeS = row.size() >= 4 ? row[3] : 0;
    // Server rows may carry any finite time; beyond a century after liftoff
    // the instant is held there rather than overflowing the millisecond count.
    const double offsetMs = std::clamp(1000 * sample.timeS, -kMaxOffsetMs, kMaxOffsetMs);
    const std::int64_t millis = liftoffMs + static_cast<std::int64_t>(std::llround(offsetMs));
    const double h = sample.altitudeKm;
    // From height h the horizon lies lower by this dip, about 14.2° at 200 km, so the rocket is
    // still lit while the Sun below it is less than that far down. At or below zero height the
    // sample stays unlit, even by day.
    if (h > 0) {
      const double dip = std::acos(kRadiusKm / (kRadiusKm + h)) / kDeg;
      sample.sunlit = sunAltitudeAt(millis, row[0], row[1]) > -dip;
    }
    sample.downrangeKm = common::haversineKm(in.padLat, in.padLng, row[0], row[1]);
    const double ground = common::haversineKm(in.observerLat, in.observerLng, row[0], row[1]);
    const double angle = ground / kRadiusKm;
    // Solved in the triangle of Earth's centre, observer and rocket, so curvature counts: 200 km
    // up and 1000 km away is about 6.6°, and straight overhead is 90°. Negative values are below
    // the horizon.
    sample.elevationDeg =
        std::atan2(std::cos(angle) * (kRadiusKm + h) - kRadiusKm, (kRadiusKm + h) * std::sin(angle)) / kDeg;
    sample.azimuthDeg = common::initialBearing(in.observerLat, in.observerLng, row[0], row[1]);
    track.samples.push_back(sample);
  }
  const auto highest = std::max_element(track.samples.begin(), track.samples.end(),
                                        [](const auto& a, const auto& b) { return a.altitudeKm < b.altitudeKm; });
  track.azimuth = in.azimuth ? *in.azimuth
                             : common::initialBearing(in.padLat, in.padLng, highest->latitude, highest->longitude);
  for (const AscentTrackSample& sample : track.samples) {
    if (!sample.sunlit) continue;
    // Set at the first sunlit sample even when it is below the observer's horizon, so it may
    // belong to an earlier sample than the first visible direction.
    if (!track.firstSunlitAltitudeKm) track.firstSunlitAltitudeKm = sample.altitudeKm;
    if (sample.elevationDeg > 0) {
      track.firstVisibleAzimuthDeg = sample.azimuthDeg;
      track.firstVisibleElevationDeg = sample.elevationDeg;
      track.visible = true;
      break;
    }
  }
  return track;
}

}  // namespace orvane::aerospace
