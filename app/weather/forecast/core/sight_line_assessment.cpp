/*
 * Rates an hour for viewing and for afterglow, from the hour's own values alone or together with
 * cloud profiles along a line of sight. The profile functions take columns and distances as
 * parallel lists and sample each column at the height where the line passes over it. Afterglow
 * falls back to the hour's layers when the observer's profile is missing, and a section can be
 * drawn from those layers too. Each rating ends in a verdict from fixed thresholds.
 */
#include "weather/forecast/core/sight_line_assessment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::weather {

namespace {

constexpr double kClearCover = 15;
// The band searched for upper cloud, in metres; assessAfterglowFromProfiles adds the site
// elevation to both limits.
constexpr double kUpperBandLow = 2500;
constexpr double kUpperBandHigh = 11000;
constexpr double kLightPathDegrees = 3;

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }
double tanDegrees(double degrees) { return std::tan(degrees * std::numbers::pi / 180.0); }
// A missing visibility reads as 99 km and a missing aerosol value as 0, so absent data does not
// lower a rating.
double visibilityOf(const ForecastHour& hour) { return hour.visibilityKm.value_or(99); }
double aerosolOf(const ForecastHour& hour) { return hour.aerosolOpticalDepth.value_or(0); }

double airScore(double aerosol) {
  if (aerosol < 0.35) return 1;
  return aerosol >= 0.6 ? 0 : 0.5;
}

Verdict chanceFrom(double score, double good, double fair) {
  if (score >= good) return Verdict::good;
  return score >= fair ? Verdict::fair : Verdict::poor;
}

// The largest cover the profiles show on the line at `angle` degrees.
double coverAt(const std::vector<std::optional<CloudProfile>>& columns, const std::vector<double>& distances,
               double siteElevation, double angle) {
  double worst = 0;
  const double slope = tanDegrees(angle);
  // Missing columns are skipped, so a line without any profile has cover 0 and counts as clear.
  for (std::size_t i = 0; i < columns.size() && i < distances.size(); ++i) {
    if (!columns[i]) continue;
    const double x = distances[i];
    // The squared term is the drop of the curved surface below a level line: on a sphere of the
    // Earth's size about 785 m at 100 km, so even a level line meets higher cloud far away.
    const double height = siteElevation + x * slope + x * x / common::geo::kSphereDiameterMetres;
    worst = std::max(worst, columnValueAt(*columns[i], height));
  }
  return worst;
}

}  // namespace

Verdict rateForecastHour(const ForecastHour& hour) {
  const double visibility = visibilityOf(hour);
  // The poor limits are tested first, because values beyond them would also meet the fair ones.
  // Low cloud of exactly 70 is still fair.
  if (hour.cloudLow > 70 || visibility < 3) return Verdict::poor;
  if (hour.cloudLow > 35 || aerosolOf(hour) >= 0.45 || visibility < 10) return Verdict::fair;
  return Verdict::good;
}

SightLineAssessment assessSightLine(const ForecastHour& hour, const std::vector<std::optional<CloudProfile>>& columns,
                                    const std::vector<double>& distances, double siteElevation, double startAngle) {
  const double start = std::max(startAngle, 0.0);
  SightLineAssessment result;
  // The worst cloud is met at the disk's own altitude; the climb to clear it
  // starts from the horizon at the lowest.
  result.cover = coverAt(columns, distances, siteElevation, startAngle);
  result.clearAngle = start;
  if (result.cover >= kClearCover) {
    // Whole tenths, so that 50 steps land on start + 5 exactly.
    for (int step = 1; step <= 50; ++step) {
      result.clearAngle = start + step / 10.0;
      if (coverAt(columns, distances, siteElevation, result.clearAngle) < kClearCover) break;
    }
  }
  // Degrees to climb before the line is clear: from a start of 10, a first clear angle of 11.2
  // gives 1.2, which is fair at best.
  const double blocked = std::max(result.clearAngle - start, 0.0);
  const double visibility = visibilityOf(hour);
  if (blocked >= 2 || visibility < 3) {
    result.verdict = Verdict::poor;
  } else if (blocked >= 0.5 || aerosolOf(hour) >= 0.45 || visibility < 10) {
    result.verdict = Verdict::fair;
  } else {
    result.verdict = Verdict::good;
  }
  return result;
}

AfterglowAssessment assessAfterglowFromHour(const ForecastHour& hour) {
  AfterglowAssessment a;
  const double upper = 0.6 * hour.cloudHigh + 0.4 * hour.cloudMid;
  const double aerosol = aerosolOf(hour);
  a.cleanAir = aerosol < 0.35;
  a.pathClear = hour.cloudLow <= 40;
  if (upper < 12) return a;  // nothing up there to light: poor, not sunlit
  // The weights sum to 1 and the cloud term peaks at an upper cover of 55. High cloud 70 and mid
  // cloud 40 give 58; with low cloud 20 and clean air the score is about 0.47 + 0.28 + 0.15 =
  // 0.90, which is good.
  const double score = 0.5 * clamp01(1 - std::abs(upper - 55) / 55) + 0.35 * clamp01((100 - hour.cloudLow) / 100) +
                       0.15 * airScore(aerosol);
  a.chance = chanceFrom(score, 0.6, 0.38);
  a.upperCloudGood = upper >= 25 && upper <= 85;
  a.upperOvercast = upper > 92;
  a.sunlit = true;
  return a;
}

AfterglowAssessment assessAfterglowFromProfiles(const ForecastHour& hour, const std::optional<CloudProfile>& observer,
                                                const std::vector<std::optional<CloudProfile>>& columns,
                                                const std::vector<double>& distances, double siteElevation) {
  if (!observer) return assessAfterglowFromHour(hour);
  AfterglowAssessment a;
  const auto [peakHeight, peakCover] =
      profileBandMaximum(*observer, siteElevation + kUpperBandLow, siteElevation + kUpperBandHigh);
  const double clearance = std::clamp(peakHeight - siteElevation, 0.0, 20000.0);
  const double r = common::geo::kSphereRadiusMetres;
  // The arc cosine is how far below the horizon the Sun can stand and still reach a cloud at this
  // clearance. For the Earth's radius, 3 degrees needs about 8.7 km above the site.
  a.sunlit = std::acos(r / (r + clearance)) * 180.0 / std::numbers::pi >= kLightPathDegrees;
  // The reddened light reaches the cloud from below the horizon, descending
  // towards the Sun; any cloud it crosses on the way dims it.
  double pathCover = 0;
  // Starts at 1 because at distance 0 the path is at the peak itself, and the lit cloud would
  // count as its own obstacle.
  for (std::size_t i = 1; i < columns.size() && i < distances.size(); ++i) {
    const double height = peakHeight - distances[i] * tanDegrees(kLightPathDegrees);
    // Ends the walk instead of skipping the column, so the distances must be in rising order. The
    // path falls about 52 m per kilometre.
    if (height < siteElevation - 200) break;
    if (columns[i]) pathCover = std::max(pathCover, columnValueAt(*columns[i], std::clamp(height, 0.0, 13000.0)));
  }
  const double pathScore = clamp01((100 - pathCover) / 100);
  double upperScore = 0;
  // Near-overcast cloud gets a fixed low score, below the 0.33 that the formula gives at 92; cover
  // under 12 keeps 0.
  if (peakCover > 92) {
    upperScore = 0.25;
  } else if (peakCover >= 12) {
    upperScore = clamp01(1 - std::abs(peakCover - 55) / 55);
  }
  const double aerosol = aerosolOf(hour);
  // Cloud the Sun cannot reach keeps 30 % of its share, while the path and air terms count in
  // full.
  const double score = 0.5 * upperScore * (a.sunlit ? 1 : 0.3) + 0.35 * pathScore + 0.15 * airScore(aerosol);
  a.chance = chanceFrom(score, 0.55, 0.33);
  a.upperCloudGood = peakCover >= 20 && peakCover <= 88 && a.sunlit;
  a.upperOvercast = peakCover > 92;
  // A path score of 0.55 means that the worst cloud on the path covers at most about 45 percent.
  a.pathClear = pathScore >= 0.55;
  a.cleanAir = aerosol < 0.35;
  return a;
}

CloudCrossSection afterglowSectionFromHour(const ForecastHour& hour, const AfterglowAssessment& assessment) {
  const double low = hour.cloudLow;
  const double mid = hour.cloudMid;
  const double high = hour.cloudHigh;
  // Heights and covers pair up by index: two heights each for low, mid and high cloud, then a
  // thinner top at 12000 m.
  const CloudProfile column{{600, 1600, 2800, 5200, 7600, 10500, 12000}, {low, low, mid, mid, high, high, 0.6 * high}};
  CloudCrossSection section;
  section.distances = {0, 60000, 120000, 190000};
  // One hour describes a single sky, so the same column stands at every distance.
  section.columns.assign(section.distances.size(), column);
  section.mode = SectionMode::burn;
  section.rayStartAngle = kLightPathDegrees;
  section.pathClear = assessment.pathClear;
  const auto [height, cover] = profileBandMaximum(column, kUpperBandLow, kUpperBandHigh);
  // Below 12 percent no peak height is assigned, as there is too little upper cloud to mark.
  if (cover >= 12) section.peakHeight = height;
  return section;
}

}  // namespace orvane::weather
