/*
 * Turns the fixed shower table into records and derives dates and classes from one record. The
 * dates build on each other: the solar longitude is searched for a UTC instant, that instant
 * becomes a device-local date, and the activity start and end are that date shifted by a
 * half-width computed from the peak rate and slope. The Moon's condition at the peak goes back
 * from the local date to UTC. Apart from the table, which is built on first use and then only
 * read, nothing is kept between calls, so each date request runs the search again.
 */
#include "planning/meteors/core/meteor_shower.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/season_search.h"
#include "base/angle_math.h"
#include "base/duration.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

namespace {

// One row of the built-in table, as literals so that the table itself is a
// compile-time constant.
struct ShowerRow {
  std::string_view code;
  int iauNumber;
  double peakSolarLongitude;
  double peakZhr;
  // Per degree of solar longitude, not per day: at 0.2 the rate falls to a tenth after 5 degrees,
  // since 10^(−0.2·5) = 0.1.
  double activitySlope;
  double radiantRightAscension;
  double radiantDeclination;
  double velocity;
  double populationIndex;
  std::string_view parentEnglish;
  std::string_view parentChinese;
  bool knownForOutbursts;
};

// The row order is the tie-breaking order, so keep it when editing. A new row needs a larger
// kBuiltInMeteorShowerCount: too many rows do not compile, while too few leave zeroed rows at the
// end.
constexpr std::array<ShowerRow, kBuiltInMeteorShowerCount> kShowerRows = {{
    {"QUA", 10, 283.15, 110, 2.2, 230, 49, 41, 2.1, "(196256) 2003 EH1", "小行星 2003 EH1", true},
    {"LYR", 6, 32.32, 18, 0.22, 271, 34, 49, 2.1, "C/1861 G1 (Thatcher)", "撒切尔彗星 (C/1861 G1)", true},
    {"ETA", 31, 45.5, 50, 0.08, 338, -1, 66, 2.4, "1P/Halley", "哈雷彗星 (1P)", false},
    {"CAP", 1, 127, 5, 0.041, 307, -10, 23, 2.5, "169P/NEAT", "169P/NEAT", false},
    {"SDA", 5, 125, 25, 0.091, 340, -16, 41, 3.2, "96P/Machholz (likely)", "96P/麦克霍尔兹彗星", false},
    {"PER", 7, 140, 100, 0.2, 48, 58, 59, 2.2, "109P/Swift–Tuttle", "斯威夫特－塔特尔彗星 (109P)", false},
    {"DRA", 9, 195.4, 10, 0.9, 262, 54, 20, 2.6, "21P/Giacobini–Zinner", "贾科比尼－津纳彗星 (21P)", true},
    {"ORI", 8, 208, 20, 0.12, 95, 16, 66, 2.5, "1P/Halley", "哈雷彗星 (1P)", false},
    {"LEO", 13, 235.27, 15, 0.55, 152, 22, 71, 2.5, "55P/Tempel–Tuttle", "坦普尔－塔特尔彗星 (55P)", true},
    {"GEM", 4, 262.2, 150, 0.39, 112, 33, 35, 2.6, "(3200) Phaethon", "小行星 3200 法厄同", false},
    {"URS", 15, 270.7, 10, 0.9, 217, 76, 33, 3.0, "8P/Tuttle", "塔特尔彗星 (8P)", false},
}};

// The Sun moves 0.9856° of longitude a day (360° / 365.2422 d).
constexpr double kSolarDegreesPerDay = 0.9856;

// `sign` is −1 for the start and 1 for the end. Rounding before the sign is applied keeps both
// ends equally many seconds from the peak.
base::DateTime peakOffsetBySeconds(const MeteorShowerRecord& shower, int year, double sign) {
  const double seconds = std::round(showerHalfWidthDays(shower, 0.5) * 86400.0);
  return showerPeakDate(shower, year).add(base::Duration::seconds(static_cast<std::int64_t>(sign * seconds)));
}

}  // namespace

const std::array<MeteorShowerRecord, kBuiltInMeteorShowerCount>& meteorShowerTable() {
  // A function-local static is initialised once, even with several threads calling, so the
  // returned reference stays valid and the strings are copied from the literals only once.
  static const std::array<MeteorShowerRecord, kBuiltInMeteorShowerCount> showers = [] {
    std::array<MeteorShowerRecord, kBuiltInMeteorShowerCount> records;
    for (std::size_t i = 0; i < kShowerRows.size(); ++i) {
      const ShowerRow& row = kShowerRows[i];
      records[i] = {.code = std::string(row.code),
                    .iauNumber = row.iauNumber,
                    .peakSolarLongitude = row.peakSolarLongitude,
                    .peakZhr = row.peakZhr,
                    .activitySlope = row.activitySlope,
                    .radiantRightAscension = row.radiantRightAscension,
                    .radiantDeclination = row.radiantDeclination,
                    .velocity = row.velocity,
                    .populationIndex = row.populationIndex,
                    .parentEnglish = std::string(row.parentEnglish),
                    .parentChinese = std::string(row.parentChinese),
                    .knownForOutbursts = row.knownForOutbursts};
    }
    return records;
  }();
  return showers;
}

base::DateTime showerPeakInstant(const MeteorShowerRecord& shower, int year) {
  // The Sun runs 0.95..1.02° a day; five days either side of its mean
  // arrival hold exactly one crossing.
  constexpr double kSearchMarginDays = 5;
  const base::ZonedDateTime newYear = base::ZonedDateTime::utc(year, 1, 1);
  const astro::AstroTime start = astro::toAstroTime(newYear);
  // Degrees the Sun still has to travel after January 1, when it stands near 280°. For 140° that
  // is about 220°, or 223 days, so the search opens near day 218. For 283.15° it is about 3 days,
  // and the margin would reach into December; the max with 0 holds the start at January 1.
  const double ahead = base::normalizeDegrees(shower.peakSolarLongitude - astro::sunEclipticPosition(start).longitude);
  const double from = std::max(0.0, ahead / kSolarDegreesPerDay - kSearchMarginDays);
  // The window is twice the margin, so it reaches five days past the mean arrival, or ten days
  // from January 1 when the start was held there.
  const std::optional<astro::AstroTime> found = astro::searchSunLongitude(
      astro::addDays(start, from), shower.peakSolarLongitude, 2 * kSearchMarginDays);
  // Both branches give milliseconds since the epoch, hence the factor 1000 to microseconds.
  return base::DateTime::fromMicrosecondsSinceEpoch(
      (found ? astro::astroTimeToEpochMillis(*found) : newYear.millisecondsSinceEpoch()) * 1000, true);
}

base::DateTime showerPeakDate(const MeteorShowerRecord& shower, int year) {
  return showerPeakInstant(shower, year).toLocal();
}

double showerHalfWidthDays(const MeteorShowerRecord& shower, double fraction) {
  // Written as a negated comparison so that a peak rate that is not a number also takes this exit.
  // Beyond it the ratio is above 1 and, for a positive fraction, the logarithm is positive.
  if (!(shower.peakZhr > fraction)) return 4;
  // For the Perseids and 0.5: log10(200) = 2.301, over 0.2 is 11.5 degrees, over 0.9856 is about
  // 11.7 days. The Quadrantids' steep 2.2 gives about 1.1 days, which the limit raises to 3.
  const double days = std::log10(shower.peakZhr / fraction) / shower.activitySlope / kSolarDegreesPerDay;
  // std::clamp passes NaN through, so it is tested first; the callers cast the result to an
  // integer. A zero slope gives infinity and ends at 40.
  return std::isnan(days) ? 4 : std::clamp(days, 3.0, 40.0);
}

base::DateTime showerStart(const MeteorShowerRecord& shower, int year) {
  return peakOffsetBySeconds(shower, year, -1);
}

base::DateTime showerEnd(const MeteorShowerRecord& shower, int year) { return peakOffsetBySeconds(shower, year, 1); }

MoonCondition moonConditionForFraction(double illuminatedFraction) {
  if (illuminatedFraction < 0.35) return MoonCondition::dark;
  if (illuminatedFraction >= 0.7) return MoonCondition::washed;
  return MoonCondition::some;
}

MoonCondition moonConditionAtPeak(const MeteorShowerRecord& shower, int year) {
  // The peak comes back in device-local time and is returned to UTC before the astronomy time is
  // made from it. Only the lit fraction counts here, not whether the Moon is above any horizon.
  const base::ZonedDateTime peak(showerPeakDate(shower, year).toUtc());
  return moonConditionForFraction(astro::computeIllumination(astro::Body::Moon, astro::toAstroTime(peak)).phaseFraction);
}

MeteorSpeedClass meteorSpeedClass(double velocityKmS) {
  // The two limits differ in kind: 60 itself is fast, but 35 itself is slow. So the Geminids at 35
  // are slow and the Perseids at 59 medium.
  if (velocityKmS >= 60) return MeteorSpeedClass::fast;
  if (velocityKmS > 35) return MeteorSpeedClass::medium;
  return MeteorSpeedClass::slow;
}

MeteorPopulationClass meteorPopulationClass(double populationIndex) {
  // Both limits belong to the outer classes: the Perseids at 2.2 are bright, the Ursids at 3.0
  // faint, and the Geminids at 2.6 fall between as mixed.
  if (populationIndex <= 2.2) return MeteorPopulationClass::bright;
  if (populationIndex >= 2.8) return MeteorPopulationClass::faint;
  return MeteorPopulationClass::mixed;
}

}  // namespace orvane::planning
