/*
 * Checks how the spread between cloud models becomes a confidence and how their mean totals become
 * a ranking, then pins the table that maps model names to metadata sources. The agreement tests
 * write hours as short brace lists, which forecastOf turns into a PointForecast for
 * computeCloudAgreement to read from kFrom on. Confidence and order come from separate inputs: the
 * hour's spread for one, the totals per model for the other. The table test shares no data with
 * the rest.
 */
#include "weather/forecast/core/cloud_agreement.h"

#include <gtest/gtest.h>

#include "weather/forecast/core/model_metadata_sources.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// Eight hours from here is 04:00 on the next day, so the window crosses midnight.
const DateTime kFrom = DateTime::local(2024, 6, 15, 20, 0);

// An hour `offsetHours` after kFrom with its spread and model totals.
struct HourSpec {
  // The positions are offset, spread, ECMWF, GFS, ICON: {0, 40, 70, 66, 40} is a spread of 40 with
  // totals 70, 66 and 40. Totals left out are absent, not zero. The spread is set by hand and need
  // not match the range of the totals.
  HourSpec(int offset, std::optional<double> spreadValue, std::optional<double> ecmwfTotal = {},
           std::optional<double> gfsTotal = {}, std::optional<double> iconTotal = {})
      : offsetHours(offset), spread(spreadValue), ecmwf(ecmwfTotal), gfs(gfsTotal), icon(iconTotal) {}
  int offsetHours;
  std::optional<double> spread;
  std::optional<double> ecmwf, gfs, icon;
};

PointForecast forecastOf(std::initializer_list<HourSpec> specs) {
  PointForecast forecast;
  for (const HourSpec& spec : specs) {
    ForecastHour hour;
    hour.localTime = kFrom + Duration::hours(spec.offsetHours);
    hour.cloudSpread = spec.spread;
    // operator[] creates the entry, so it may run only for a given total; otherwise an absent
    // model would still appear in modelClouds.
    if (spec.ecmwf) hour.modelClouds["ecmwf_ifs025"].total = *spec.ecmwf;
    if (spec.gfs) hour.modelClouds["gfs_seamless"].total = *spec.gfs;
    if (spec.icon) hour.modelClouds["icon_seamless"].total = *spec.icon;
    forecast.hours.push_back(hour);
  }
  return forecast;
}

TEST(CloudAgreementTest, MeanSpreadGivesTheConfidenceAtItsLimits) {
  struct Case {
    // An initializer_list does not own its elements. The arrays behind these live as long as
    // `cases` because it is brace-initialised in place; a Case built elsewhere and returned would
    // dangle.
    std::initializer_list<HourSpec> hours;
    Confidence expected;
  };
  const Case cases[] = {
      {{{0, 10}, {1, 20}}, Confidence::medium},  // mean 15: medium
      {{{0, 14.9}}, Confidence::high},
      {{{0, 34.9}}, Confidence::medium},
      {{{0, 35}}, Confidence::low},
      {{{0, std::nullopt}}, Confidence::medium},  // no spread: medium
  };
  for (const Case& c : cases) {
    const CloudAgreement agreement = computeCloudAgreement(forecastOf(c.hours), kFrom);
    EXPECT_EQ(agreement.confidence, c.expected);
    EXPECT_FALSE(agreement.modelOrder);
  }
}

// Offsets 0 and 8 average 5, hence high. All four hours would average 190 / 4 = 47.5, which is
// low, and even one stray 90 gives at least 100 / 3 = 33.3, which is medium.
TEST(CloudAgreementTest, OnlyHoursOfTheEightHourWindowCount) {
  // Before the window and after its end the spreads would make it low.
  EXPECT_EQ(computeCloudAgreement(forecastOf({{-1, 90}, {0, 5}, {8, 5}, {9, 90}}), kFrom).confidence,
            Confidence::high);
  // All hours before `from`: medium, no order.
  EXPECT_EQ(computeCloudAgreement(forecastOf({{-3, 5, 90, 10, 50}, {-1, 5, 90, 10, 50}}), kFrom),
            (CloudAgreement{Confidence::medium, std::nullopt}));
}

TEST(CloudAgreementTest, OrderNamesTheModelsCloudiestFirst) {
  // ECMWF 70, GFS 66, ICON 40: range 30; gap 4 takes "≥", gap 26 ">".
  EXPECT_EQ(computeCloudAgreement(forecastOf({{0, 40, 70, 66, 40}}), kFrom).modelOrder, "ECMWF ≥ GFS > ICON");
  // A gap of exactly 5 takes ">"; exactly 15 apart still orders.
  EXPECT_EQ(computeCloudAgreement(forecastOf({{0, 40, 45, 50, 35}}), kFrom).modelOrder, "GFS > ECMWF > ICON");
  // Means over the window: ICON (20 + 60) / 2 = 40.
  EXPECT_EQ(computeCloudAgreement(forecastOf({{0, 40, 10, 80, 20}, {1, 40, 10, 80, 60}}), kFrom).modelOrder,
            "GFS > ICON > ECMWF");
}

// The range decides for the whole set: 50 and 40 are 10 apart, enough for a ">" between
// neighbours, yet a range below 15 gives no order.
TEST(CloudAgreementTest, CloseOrSingleModelsGiveNoOrder) {
  // 50, 40, 36: range 14.
  EXPECT_FALSE(computeCloudAgreement(forecastOf({{0, 40, 50, 40, 36}}), kFrom).modelOrder);
  // One model only.
  EXPECT_FALSE(computeCloudAgreement(forecastOf({{0, 40, 90, std::nullopt, std::nullopt}}), kFrom).modelOrder);
  // Two models far apart do order.
  EXPECT_EQ(computeCloudAgreement(forecastOf({{0, 40, std::nullopt, 90, 10}}), kFrom).modelOrder, "GFS > ICON");
}

TEST(ModelMetadataSourcesTest, TheTableHoldsEveryNamedModel) {
  const std::map<std::string, ModelMetadataSource> expected{
      {"google_weathernext2_ensemble_mean", {"google_weathernext2_ensemble", OmMetaHost::ensemble}},
      {"ecmwf_ifs025", {"ecmwf_ifs025", OmMetaHost::forecast}},
      {"gfs_seamless", {"ncep_gfs013", OmMetaHost::forecast}},
      {"icon_seamless", {"dwd_icon", OmMetaHost::forecast}},
      {"ukmo_seamless", {"ukmo_global_deterministic_10km", OmMetaHost::forecast}},
      {"meteofrance_seamless", {"meteofrance_arpege_world025", OmMetaHost::forecast}},
      {"jma_seamless", {"jma_gsm", OmMetaHost::forecast}},
      {"gem_seamless", {"cmc_gem_gdps", OmMetaHost::forecast}},
      {"cma_grapes_global", {"cma_grapes_global", OmMetaHost::forecast}},
      {"gfs_hrrr", {"ncep_hrrr_conus", OmMetaHost::forecast}},
      {"icon_d2", {"dwd_icon_d2", OmMetaHost::forecast}},
      {"arome_france_hd", {"meteofrance_arome_france_hd", OmMetaHost::forecast}},
      {"ukmo_uk_deterministic_2km", {"ukmo_uk_deterministic_2km", OmMetaHost::forecast}},
      {"jma_msm", {"jma_msm", OmMetaHost::forecast}},
  };
  const auto& sources = modelMetadataSources();
  // Equal sizes together with a hit for each expected key leave no room for an extra model in the
  // table.
  ASSERT_EQ(sources.size(), expected.size());
  for (const auto& [model, source] : expected) {
    const auto found = sources.find(model);
    // Must stop the test here, since `found` is dereferenced next.
    ASSERT_NE(found, sources.end()) << model;
    EXPECT_EQ(found->second, source) << model;
  }
}

}  // namespace
}  // namespace orvane::weather
