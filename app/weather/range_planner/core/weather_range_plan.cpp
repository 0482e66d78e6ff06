/*
 * Judges a time window of a forecast for watching the sky. The hours inside the window are
 * selected once and reduced to means, extremes and shares; the target is settled from them if it
 * was left automatic, and the verdict is drawn from the finished figures. The comparison models
 * get their own, simpler verdicts from the same hours. The summary is chosen separately from the
 * plan's figures and does not read the verdict.
 */
#include "weather/range_planner/core/weather_range_plan.h"

#include <algorithm>
#include <array>
#include <functional>

#include "weather/forecast/core/clear_sky_window.h"

namespace orvane::weather {
namespace {

using base::DateTime;

using Pick = std::function<std::optional<double>(const ForecastHour&)>;

// Divides by the number of hours, so it suits values that every hour has; optional ones go through
// presentStats.
double meanOf(const std::vector<ForecastHour>& hours, const std::function<double(const ForecastHour&)>& pick) {
  if (hours.empty()) return 0;
  double sum = 0;
  for (const ForecastHour& hour : hours) sum += pick(hour);
  return sum / static_cast<double>(hours.size());
}

// The largest value, starting from 0.
double maxFromZero(const std::vector<ForecastHour>& hours, const std::function<double(const ForecastHour&)>& pick) {
  double best = 0;
  for (const ForecastHour& hour : hours) best = std::max(best, pick(hour));
  return best;
}

// The fields stay empty when no hour had the value, which leaves the meaning of absence to the
// caller: mean wind falls back to 0, while visibility stays absent and adds nothing to the
// verdict.
struct PresentStats {
  std::optional<double> mean;
  std::optional<double> max;
  std::optional<double> min;
};

// Hours without the value are left out of the divisor too: 10, none and 20 give a mean of 15, not
// 10.
PresentStats presentStats(const std::vector<ForecastHour>& hours, const Pick& pick) {
  PresentStats stats;
  double sum = 0;
  int count = 0;
  for (const ForecastHour& hour : hours) {
    const std::optional<double> value = pick(hour);
    if (!value) continue;
    sum += *value;
    ++count;
    stats.max = stats.max ? std::max(*stats.max, *value) : *value;
    stats.min = stats.min ? std::min(*stats.min, *value) : *value;
  }
  if (count > 0) stats.mean = sum / count;
  return stats;
}

// The share of hours passing the test, from 0 to 1, and 0 for no hours, which avoids dividing by
// zero.
double shareOf(const std::vector<ForecastHour>& hours, const std::function<bool(const ForecastHour&)>& test) {
  if (hours.empty()) return 0;
  const auto count = std::count_if(hours.begin(), hours.end(), test);
  return static_cast<double>(count) / static_cast<double>(hours.size());
}

// The limit itself is not dark: the Sun must be lower than 18 degrees below the horizon.
bool isDark(const ForecastHour& hour) { return hour.sunAltitude < -18; }
bool moonUp(const ForecastHour& hour) { return hour.moonAltitude > 0; }

bool isDewRiskHour(const ForecastHour& hour) {
  // Without both readings the difference becomes 99, which can never pass the limit, so missing
  // data means no dew risk. With 8 and 6 degrees it is 2, a risk once the Sun is below -6.
  const double difference = hour.temperature && hour.dewPoint ? *hour.temperature - *hour.dewPoint : 99;
  return hour.sunAltitude < -6 && difference <= 2.5;
}

// Severe points decide first. Without them it takes two moderate points for fair, and dew counts
// as one: dew alone stays good, dew with one moderate point is fair.
Verdict verdictOfCounts(int severe, int moderate, bool dewRisk) {
  if (severe >= 2) return Verdict::poor;
  if (severe == 1) return Verdict::fair;
  return moderate + (dewRisk ? 1 : 0) > 1 ? Verdict::fair : Verdict::good;
}

// Needs a plan whose target, figures and hours are already set, as it reads them all and
// dereferences the hours.
Verdict judge(const WeatherRangePlan& plan) {
  int severe = 0;
  int moderate = 0;
  // Each line adds its first effect, else its second, else nothing.
  const auto line = [&](bool first, int firstSevere, bool second) {
    if (first) {
      severe += firstSevere;
    } else if (second) {
      moderate += 1;
    }
  };
  // Cloud and rain add two severe points, so either is enough for poor. A mean cover of 72 does
  // that; a mean of 50 with little low cloud adds one moderate point.
  line(plan.meanCloudCover > 70 || plan.meanLowCloud > 55, 2, plan.meanCloudCover > 45 || plan.meanLowCloud > 30);
  line(plan.maxPrecipitationProbability >= 55, 2, plan.maxPrecipitationProbability >= 25);
  // Wind, visibility and aerosol add one severe point each, so one of them alone gives fair and
  // two together give poor.
  line(plan.meanWind >= 35 || plan.maxGust >= 55, 1, plan.meanWind >= 22 || plan.maxGust >= 35);
  line(plan.minVisibilityKm && *plan.minVisibilityKm < 4, 1, plan.minVisibilityKm && *plan.minVisibilityKm < 10);
  line(plan.meanAerosolOpticalDepth && *plan.meanAerosolOpticalDepth >= 0.5, 1, plan.meanAerosolOpticalDepth && *plan.meanAerosolOpticalDepth >= 0.25);
  if (plan.target == WeatherRangeTarget::milkyWay) {
    const bool anyMoonUp = std::any_of(plan.hours->begin(), plan.hours->end(), moonUp);
    // Two moderate points make moonlight alone enough for fair, but never for poor.
    if (plan.maxMoonWash >= 0.45 && anyMoonUp) moderate += 2;
    // A window without a single dark hour is poor for this target, however clear the sky.
    if (std::none_of(plan.hours->begin(), plan.hours->end(), isDark)) severe += 2;
  }
  return verdictOfCounts(severe, moderate, plan.dewRisk);
}

}  // namespace

std::string_view rangeTargetName(WeatherRangeTarget target) {
  switch (target) {
    case WeatherRangeTarget::automatic:
      return "auto";
    case WeatherRangeTarget::sun:
      return "sun";
    case WeatherRangeTarget::moon:
      return "moon";
    case WeatherRangeTarget::milkyWay:
      return "milkyWay";
  }
  return "auto";
}

// Searches through rangeTargetName, so both directions share one spelling. A new target must also
// join this list, or its name will not be read back.
std::optional<WeatherRangeTarget> rangeTargetFromName(std::string_view name) {
  for (const WeatherRangeTarget target : {WeatherRangeTarget::automatic, WeatherRangeTarget::sun,
                                          WeatherRangeTarget::moon, WeatherRangeTarget::milkyWay}) {
    if (rangeTargetName(target) == name) return target;
  }
  return std::nullopt;
}

// The Sun is tested first, then the Moon, and the Milky Way is what remains, also for an empty
// list. With 4 of 10 hours above -6 degrees the share is 0.4 and the Sun wins.
WeatherRangeTarget resolveAutoTarget(const std::vector<ForecastHour>& hours) {
  const double sunShare = shareOf(hours, [](const ForecastHour& h) { return h.sunAltitude > -6; });
  if (sunShare >= 0.35) return WeatherRangeTarget::sun;
  const double darkFraction = shareOf(hours, isDark);
  const double moonShare = shareOf(hours, moonUp);
  const bool brightMoon = maxFromZero(hours, [](const ForecastHour& h) { return h.moonIllumination; }) >= 0.35;
  // In a window with little darkness a quarter of the hours with the Moon up is enough. If 0.45 or
  // more is dark, the Moon must be up for 0.35 of the hours and reach an illumination of 0.35.
  if (moonShare >= 0.25 && (darkFraction < 0.45 || (brightMoon && moonShare >= 0.35))) return WeatherRangeTarget::moon;
  return WeatherRangeTarget::milkyWay;
}

std::vector<ModelConclusion> evaluateModelConclusions(const std::vector<ForecastHour>& hours) {
  std::vector<ModelConclusion> rows;
  for (const std::string_view model : kComparisonModelIds) {
    // Only hours that carry this model count, so its means may rest on fewer hours than the
    // plan's.
    std::vector<const ModelCloud*> samples;
    for (const ForecastHour& hour : hours) {
      const auto found = hour.modelClouds.find(std::string(model));
      if (found != hour.modelClouds.end()) samples.push_back(&found->second);
    }
    if (samples.empty()) continue;
    ModelConclusion row;
    row.model = std::string(model);
    double total = 0;
    double low = 0;
    for (const ModelCloud* sample : samples) {
      total += sample->total;
      low += sample->low;
      // Stays empty until a sample has a value, which keeps "no data" apart from a total of 0.
      if (sample->precipitation) row.precipitationTotal = row.precipitationTotal.value_or(0) + *sample->precipitation;
    }
    row.meanTotal = total / static_cast<double>(samples.size());
    row.meanLow = low / static_cast<double>(samples.size());
    const double precipitation = row.precipitationTotal.value_or(0);
    // The cloud limits match those in judge. Precipitation is a sum over the window, not a mean,
    // so a longer window reaches the limits sooner: two hours of 0.2 make 0.4, already fair.
    if (row.meanTotal > 70 || row.meanLow > 55 || precipitation >= 2) {
      row.verdict = Verdict::poor;
    } else if (row.meanTotal > 45 || row.meanLow > 30 || precipitation >= 0.3) {
      row.verdict = Verdict::fair;
    } else {
      row.verdict = Verdict::good;
    }
    rows.push_back(std::move(row));
  }
  // Clearest model first; equal means keep the fixed model order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ModelConclusion& a, const ModelConclusion& b) { return a.meanTotal < b.meanTotal; });
  return rows;
}

std::optional<WeatherRangePlan> evaluateRangePlan(const PointForecast& forecast, const DateTime& start,
                                                     const DateTime& end, WeatherRangeTarget target) {
  const DateTime first = floorToHour(start);
  const DateTime limit = ceilToHour(end);
  auto hoursPtr = std::make_shared<std::vector<ForecastHour>>();
  for (const ForecastHour& hour : forecast.hours) {
    // The lower bound is included and the upper is not: 21:20 to 03:00 takes the hours 21:00 to
    // 02:00, six in all.
    if (!hour.localTime.isBefore(first) && hour.localTime.isBefore(limit)) hoursPtr->push_back(hour);
  }
  if (hoursPtr->empty()) return std::nullopt;
  const std::vector<ForecastHour>& hours = *hoursPtr;

  WeatherRangePlan plan;
  plan.start = start;
  plan.end = end;
  plan.target = target == WeatherRangeTarget::automatic ? resolveAutoTarget(hours) : target;
  plan.meanCloudCover = meanOf(hours, [](const ForecastHour& h) { return h.cloudTotal; });
  plan.maxCloudCover = maxFromZero(hours, [](const ForecastHour& h) { return h.cloudTotal; });
  plan.meanLowCloud = meanOf(hours, [](const ForecastHour& h) { return h.cloudLow; });
  plan.meanMidCloud = meanOf(hours, [](const ForecastHour& h) { return h.cloudMid; });
  plan.meanHighCloud = meanOf(hours, [](const ForecastHour& h) { return h.cloudHigh; });
  plan.maxPrecipitationProbability = maxFromZero(hours, [](const ForecastHour& h) { return h.precipitationProbability.value_or(0); });
  plan.meanWind = presentStats(hours, [](const ForecastHour& h) { return h.windSpeed; }).mean.value_or(0);
  // Without gust data the mean wind stands in. That adds no effect of its own, since the mean
  // reaches its own limits before the gust limits.
  plan.maxGust = presentStats(hours, [](const ForecastHour& h) { return h.windGusts; }).max.value_or(plan.meanWind);
  plan.minVisibilityKm = presentStats(hours, [](const ForecastHour& h) { return h.visibilityKm; }).min;
  plan.meanAerosolOpticalDepth = presentStats(hours, [](const ForecastHour& h) { return h.aerosolOpticalDepth; }).mean;
  plan.maxPm25 = presentStats(hours, [](const ForecastHour& h) { return h.pm2_5; }).max;
  // Hours with the Moon below the horizon count as 0, however bright its disc.
  plan.maxMoonWash = maxFromZero(hours, [](const ForecastHour& h) { return moonUp(h) ? h.moonIllumination : 0.0; });
  plan.darkFraction = shareOf(hours, isDark);
  plan.dewRisk = std::any_of(hours.begin(), hours.end(), isDewRiskHour);
  const PresentStats spread = presentStats(hours, [](const ForecastHour& h) { return h.cloudSpread; });
  // Without any spread value the confidence is medium, neither good nor bad.
  plan.confidence = spread.mean ? confidenceOfSpread(*spread.mean) : Confidence::medium;
  plan.modelConclusions = evaluateModelConclusions(hours);
  // Must come before judge, which reads the hours from the plan. The reference above stays valid,
  // as only ownership of the same vector moves.
  plan.hours = std::move(hoursPtr);
  plan.verdict = judge(plan);
  return plan;
}

// The first match wins, so 60 % rain chance under full cloud is reported as rain. The limits
// differ slightly from judge: a mean cover of exactly 70 is cloudy here but only a moderate point
// there.
RangeSummary rangeSummary(const WeatherRangePlan& plan) {
  if (plan.maxPrecipitationProbability >= 55) return RangeSummary::rain;
  if (plan.meanCloudCover >= 70) return RangeSummary::cloudy;
  if (plan.target == WeatherRangeTarget::milkyWay && (plan.darkFraction <= 0 || plan.maxMoonWash >= 0.45)) {
    return RangeSummary::milkyBlocked;
  }
  if (plan.meanCloudCover > 30 || plan.maxPrecipitationProbability >= 20) return RangeSummary::mixed;
  return RangeSummary::good;
}

std::string_view rangeSummaryKey(RangeSummary summary) {
  switch (summary) {
    case RangeSummary::rain:
      return "weather_range_summary_rain";
    case RangeSummary::cloudy:
      return "weather_range_summary_cloudy";
    case RangeSummary::milkyBlocked:
      return "weather_range_summary_milky_blocked";
    case RangeSummary::mixed:
      return "weather_range_summary_mixed";
    case RangeSummary::good:
      return "weather_range_summary_good";
  }
  // Reached only for a value outside the enum; the switch has no default case, so compilers can
  // warn when a new summary lacks a key.
  return "weather_range_summary_good";
}

}  // namespace orvane::weather
