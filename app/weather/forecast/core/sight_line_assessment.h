#pragma once

#include <optional>
#include <vector>

#include "weather/forecast/core/cloud_cross_section.h"
#include "weather/forecast/core/forecast_model_summary.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// How clear the sight line to a low body is.
struct SightLineAssessment {
  double cover = 0;       // percent: the worst cloud on the line at the start angle
  double clearAngle = 0;  // degrees: the lowest elevation with less than 15 %
  Verdict verdict = Verdict::poor;
};

// What makes clouds light up red at a sunrise or sunset.
struct AfterglowAssessment {
  Verdict chance = Verdict::poor;
  bool upperCloudGood = false;  // enough high or mid cloud to catch colour
  bool upperOvercast = false;   // the upper cloud is too thick
  bool sunlit = false;          // high enough to stay sunlit
  bool pathClear = false;       // no lower cloud in the light path towards the Sun
  bool cleanAir = false;        // a low aerosol load
};

// An hour judged from its own numbers, without a profile: poor for low
// cloud above 70 % or visibility below 3 km; fair above 35 %, for an
// aerosol optical depth of 0.45 or more, or below 10 km; else good.
Verdict rateForecastHour(const ForecastHour& hour);

// The sight line from the site (metres above sea level) at `startAngle`
// degrees through the profiles at their distances (metres), bending away
// with the curvature: its worst cloud, the lowest clear angle (up to 5
// degrees higher, in steps of 0.1) and the verdict from the blocked span and
// the hour's visibility and aerosols.
SightLineAssessment assessSightLine(const ForecastHour& hour, const std::vector<std::optional<CloudProfile>>& columns,
                                    const std::vector<double>& distances, double siteElevation, double startAngle);

// The afterglow chance from the hour's cloud layers and aerosols.
AfterglowAssessment assessAfterglowFromHour(const ForecastHour& hour);
// The afterglow chance from the observer's profile (its strongest cloud
// 2.5 to 11 km above the site) and the light path descending at 3 degrees
// towards the Sun through the profiles further out; from the hour without
// an observer profile.
AfterglowAssessment assessAfterglowFromProfiles(const ForecastHour& hour, const std::optional<CloudProfile>& observer,
                                                const std::vector<std::optional<CloudProfile>>& columns,
                                                const std::vector<double>& distances, double siteElevation);
// A burn section made from the hour's layers alone (one column repeated at
// 0, 60, 120 and 190 km), for a card without a profile.
CloudCrossSection afterglowSectionFromHour(const ForecastHour& hour, const AfterglowAssessment& assessment);

}  // namespace orvane::weather
