#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/observer.h"

namespace orvane::planning {

// The shape the Milky Way makes over the horizon.
enum class MwCompKind { arch, tilted, vertical, mwcRise, mwcSet };

// A named composition and the local sidereal time at which it recurs.
struct MilkyWayComposition {
  std::string id;  // "arch_30_s_r", "vertical_w", "mwc_rise"
  MwCompKind kind = MwCompKind::arch;
  int angle = 0;          // arch-top altitude 10..80 for arch and tilted, 90 vertical, 0 rise and set
  bool winter = false;    // the core is below the horizon: the winter band is the one seen
  bool reversed = false;  // the arch top is sinking
  double siderealTime = 0;  // hours 0..24

  bool operator==(const MilkyWayComposition&) const = default;
};

// The id of a composition from its kind, angle and flags.
std::string compositionId(MwCompKind kind, int angle, bool winter, bool reversed);

// The highest point of the galactic equator and the core's altitude, all
// geometric (degrees), from the J2000 directions turned into the observer's
// horizon with precession and nutation.
struct ArchTop {
  double altitude;
  double azimuth;
  double coreAltitude;
};
ArchTop archTopSample(const astro::AstroTime& time, const astro::Observer& observer);

// (Greenwich apparent sidereal time + longitude / 15) in 0..24 hours.
double localSiderealTime(std::int64_t epochMs, double longitude);

// 21 March 00:00 UTC of the reference year rounded to a multiple of 25, so
// the catalogue follows precession without changing every year.
std::int64_t compositionEpoch(std::int64_t referenceMs);

// Every composition of a latitude with its sidereal time, sorted by sidereal
// time; the last catalogue is kept and given again for the same epoch and a
// latitude within 0.05 degrees.
std::vector<MilkyWayComposition> compositionCatalogue(std::int64_t epochMs, double latitude);

// The entry within 0.15 sidereal hours (strictly) of the sidereal time, the
// closest, the earlier on ties; none when none is that close.
std::optional<MilkyWayComposition> nearestComposition(const std::vector<MilkyWayComposition>& catalogue,
                                                      double siderealTime);

// One catalogue per latitude (two decimals) and epoch, kept as long as its
// owner; never pruned.
class CompositionCatalogues {
 public:
  const std::vector<MilkyWayComposition>& forPlace(double latitude, std::int64_t epochMs);
  static std::string keyOf(double latitude, std::int64_t epochMs);

 private:
  std::map<std::string, std::vector<MilkyWayComposition>> catalogues_;
};

}  // namespace orvane::planning
