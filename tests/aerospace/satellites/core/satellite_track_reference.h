#pragma once

#include <erfa.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/angle_math.h"

// The published orbit code's states of one low orbit every 20 s over 12 hours
// (tools/sgp4_reference), and the sky positions ERFA gives for them: the
// observer on the WGS-72 ellipsoid and the IAU 1982 sidereal time, UT1 taken
// as UTC, no refraction.
namespace orvane::aerospace::testing {

struct TrackState {
  double unixSeconds;
  double r[3];
  double v[3];
};

struct ReferenceTrack {
  std::string line1;
  std::string line2;
  std::vector<TrackState> states;

  static ReferenceTrack load() {
    ReferenceTrack track;
    std::ifstream in(std::string(ORVANE_SATELLITES_TEST_DATA) + "/sgp4_reference_track.csv");
    std::string line;
    while (std::getline(in, line)) {
      if (line.starts_with("# 1 ")) track.line1 = line.substr(2);
      if (line.starts_with("# 2 ")) track.line2 = line.substr(2);
      if (line.starts_with('#')) continue;
      TrackState s{};
      std::stringstream cells(line);
      std::string cell;
      std::getline(cells, cell, ',');
      s.unixSeconds = std::stod(cell);
      for (double* value : {&s.r[0], &s.r[1], &s.r[2], &s.v[0], &s.v[1], &s.v[2]}) {
        std::getline(cells, cell, ',');
        *value = std::stod(cell);
      }
      track.states.push_back(s);
    }
    return track;
  }

  double start() const { return states.front().unixSeconds; }
  double end() const { return states.back().unixSeconds; }

  // The inertial position (km) at any second of the span, by cubic Hermite
  // interpolation of positions and velocities.
  void positionAt(double unixSeconds, double out[3]) const {
    const double step = states[1].unixSeconds - states[0].unixSeconds;
    std::size_t i = static_cast<std::size_t>((unixSeconds - start()) / step);
    if (i + 1 >= states.size()) i = states.size() - 2;
    const TrackState& a = states[i];
    const TrackState& b = states[i + 1];
    const double s = (unixSeconds - a.unixSeconds) / step;
    const double h00 = 2 * s * s * s - 3 * s * s + 1, h10 = s * s * s - 2 * s * s + s, h01 = -2 * s * s * s + 3 * s * s,
                 h11 = s * s * s - s * s;
    for (int k = 0; k < 3; ++k) out[k] = h00 * a.r[k] + h10 * step * a.v[k] + h01 * b.r[k] + h11 * step * b.v[k];
  }
};

struct ReferenceLook {
  double azimuth;    // degrees
  double elevation;  // degrees
  double range;      // km
};

// The satellite seen from (latitude, longitude) degrees at height 0.
inline ReferenceLook referenceLook(const ReferenceTrack& track, double unixSeconds, double latitude,
                                   double longitude) {
  double r[3];
  track.positionAt(unixSeconds, r);
  const double theta = eraGmst82(2440587.5, unixSeconds / 86400.0);
  const double fixed[3] = {r[0] * std::cos(theta) + r[1] * std::sin(theta),
                           -r[0] * std::sin(theta) + r[1] * std::cos(theta), r[2]};
  const double phi = base::toRadians(latitude), lambda = base::toRadians(longitude);
  double site[3];
  eraGd2gce(6378.135, 1 / 298.26, lambda, phi, 0, site);
  const double d[3] = {fixed[0] - site[0], fixed[1] - site[1], fixed[2] - site[2]};
  const double east = -std::sin(lambda) * d[0] + std::cos(lambda) * d[1];
  const double north = -std::sin(phi) * std::cos(lambda) * d[0] - std::sin(phi) * std::sin(lambda) * d[1] +
                       std::cos(phi) * d[2];
  const double up =
      std::cos(phi) * std::cos(lambda) * d[0] + std::cos(phi) * std::sin(lambda) * d[1] + std::sin(phi) * d[2];
  const double range = std::sqrt(east * east + north * north + up * up);
  return {base::normalizeDegrees(base::toDegrees(std::atan2(east, north))), base::toDegrees(std::asin(up / range)),
          range};
}

}  // namespace orvane::aerospace::testing
