#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_labels.h"
#include "astronomy/engine/eclipse_shadow.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

// One eclipse as the eclipse catalogue lists it: family, kind found by the
// global search, the fraction of the disc covered at greatest eclipse as the
// search reports it (lunar: 0 penumbral, the umbral obscuration partial, 1
// total; solar: 1 total, at most 0.9999 annular, NaN partial) and the peak in
// milliseconds since the epoch (UTC, negative before 1970). The peak is the
// entry's identity for caches and preferences.
struct EclipseEntry {
  astro::EclipseFamily family = astro::EclipseFamily::lunar;
  astro::EclipseKind kind = astro::EclipseKind::Penumbral;
  double obscuration = 0;
  std::int64_t peakMs = 0;

  bool operator==(const EclipseEntry& other) const {
    return family == other.family && kind == other.kind && peakMs == other.peakMs;
  }
};

// The first and last year that eclipse path files exist for.
inline constexpr int kFirstEclipseFileYear = 2001;
inline constexpr int kLastEclipseFileYear = 2051;

// The peak of an eclipse as a UTC date-time.
base::ZonedDateTime eclipsePeakUtc(const EclipseEntry& entry);

// The path file name of an eclipse: "tse_", "ase_", "pse_" (solar total,
// annular, partial) or "tle_", "ple_", "nle_" (lunar total, partial,
// penumbral), then its UTC date "yyyy_MM_dd" and ".kml"; none for any other
// kind and for solar eclipses outside 2001 to 2051.
std::optional<std::string> eclipseKmlFileName(const EclipseEntry& entry);

// The same name for listing a date range, where lunar eclipses outside 2001
// to 2051 have no name either.
std::optional<std::string> eclipseRangeFileNameOf(const EclipseEntry& entry);

// Whether the first "_yyyy_" group of a file name holds a year from 2001 to
// 2051: only those files can exist.
bool eclipseFileYearInRange(std::string_view fileName);

// The endless sequence of lunar or solar eclipses from an instant: the first
// is the next eclipse after it, each next one is searched from 10 days after
// the previous peak. Throws AstroEngineError when a search fails.
class EclipseSequence {
 public:
  EclipseSequence(astro::EclipseFamily family, std::int64_t fromMillis);
  EclipseEntry next();

 private:
  astro::EclipseFamily family_;
  astro::AstroTime searchFrom_;
};

EclipseSequence lunarEclipsesFrom(std::int64_t fromMillis);
EclipseSequence solarEclipsesFrom(std::int64_t fromMillis);

// Sorts entries by date, ascending; entries of equal date keep their order.
void sortEclipsesByDate(std::vector<EclipseEntry>& entries);

// Every lunar and then every solar eclipse whose peak lies from `fromMillis`
// up to `toMillis`, sorted by date.
std::vector<EclipseEntry> listEclipsesBetween(std::int64_t fromMillis, std::int64_t toMillis);

// The path file names of the eclipses between two instants, clipped to
// 1 January 2001 .. 31 December 2051 (00:00 UTC), in date order, without
// duplicates; empty when the clipped range is empty.
std::vector<std::string> eclipseFileNamesBetween(std::int64_t fromMillis, std::int64_t toMillis);

}  // namespace orvane::planning
