#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "common/sky/core/catalogue_star.h"

namespace orvane::planning {

// A body the mount can be aimed at for single-star alignment, as it stood
// when the list was made.
struct PolarTarget {
  std::string id;       // "sun", "moon", "star_Polaris", "planet_Mars", "star_" + catalogue name
  std::string name;     // in the user's language
  double azimuthDeg = 0;
  double altitudeDeg = 0;      // refracted
  double poleDistanceDeg = 0;  // from the hemisphere's celestial pole
  std::optional<double> magnitude;  // none for the Sun and the Moon
  bool operator==(const PolarTarget&) const = default;
};

// The mount's scale readings that put the polar axis on the pole.
struct MountCorrection {
  double azimuthDeg = 0;   // [0, 360)
  double altitudeDeg = 0;  // not clamped
};

// Display names of the targets.
struct PolarTargetNames {
  std::function<std::string(std::string_view englishName)> body;      // "Sun", "Moon", "Mars"
  std::function<std::string(std::string_view catalogueName)> star;     // a catalogue star
  std::function<std::string(bool northern)> poleStar;                  // Polaris or Sigma Octantis
};

// The Sun's altitude (degrees) a body of this magnitude needs at most to be
// seen: −6 below magnitude 0, −12 below 1, else −18.
double darknessLimitDeg(double magnitude);

// The bodies above the horizon and in dark enough a sky at `time` for the
// place, sorted by distance from the pole (nearest first): the Sun, the
// Moon, the pole star, Mercury to Saturn and the named catalogue stars of
// magnitude 1.5 or brighter (`stars` null: the catalogue is not loaded).
std::vector<PolarTarget> polarTargetsAt(const base::DateTime& time, double latitudeDeg, double longitudeDeg,
                                        const std::vector<common::CatalogueStar>* stars,
                                        const PolarTargetNames& names);


// Carries the scales' offsets from the target's true position (Ht, At) over
// to the pole's true position (|latitude|, 0 or 180).
MountCorrection computeMountCorrection(double latitudeDeg, double mountAltitudeDeg, double mountAzimuthDeg,
                                       double targetAltitudeDeg, double targetAzimuthDeg);

}  // namespace orvane::planning
