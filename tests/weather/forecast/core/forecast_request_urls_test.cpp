/*
 * Checks the exact URLs and query parts built for the weather services, along with the model table
 * and variable lists they draw on. Requests are made from a ForecastRequestContext that context()
 * fills with fake hosts, an API key and the selected model. The key decides the host and the key
 * parameter together, while the selected model decides how many days the main request covers. Long
 * lists enter the expected URLs as joined constants, so those tests check where a list stands, not
 * what it holds.
 */
#include "weather/forecast/core/forecast_request_urls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/core/forecast_variables.h"

namespace orvane::weather {
namespace {

// Free host then customer host for forecast, air quality and archive, then the ensemble and astro
// seeing hosts. Every name differs, so an expected URL also shows which host was chosen.
ForecastHosts testHosts() {
  return {"https://f", "https://cf", "https://aq", "https://caq", "https://ar", "https://car", "https://ens",
          "https://seven"};
}

// The defaults stand for no key and no selected model. The selection is separate from the model
// that a request names.
ForecastRequestContext context(std::string key = {}, std::optional<std::string> selected = std::nullopt) {
  return {testHosts(), std::move(key), std::move(selected)};
}

// Both strings are built before main runs, so the functions called here must not rely on objects
// in other source files that are themselves initialised at run time.
const std::string kHourly = joinVariables(forecastHourlyVariables());
const std::string kDaily = joinVariables(forecastDailyVariables());

TEST(WeatherApiKeyParamTest, KeyRidesAsAParameterOnlyWhenConfigured) {
  EXPECT_FALSE(hasWeatherApiKey(context()));
  EXPECT_EQ(weatherApiKeyParam(context()), "");
  EXPECT_EQ(weatherApiKeyOnlyParam(context()), "");
  EXPECT_TRUE(hasWeatherApiKey(context("k1")));
  // This form continues a query that already has parameters; the next one opens a query, hence ?
  // instead of &.
  EXPECT_EQ(weatherApiKeyParam(context("k1")), "&apikey=k1");
  EXPECT_EQ(weatherApiKeyOnlyParam(context("k1")), "?apikey=k1");
  // With a key the customer hosts answer; without one the free hosts.
  EXPECT_EQ(forecastHost(context()), "https://f");
  EXPECT_EQ(forecastHost(context("k1")), "https://cf");
  EXPECT_EQ(airQualityHost(context("k1")), "https://caq");
  EXPECT_EQ(archiveHost(context()), "https://ar");
}

// Sizes and end entries pin the long lists. The two short ones are compared in full, because the
// side request URLs below spell out the same names.
TEST(ForecastVariablesTest, ListsHoldTheirKeysInRequestOrder) {
  EXPECT_EQ(forecastHourlyVariables().size(), 48u);
  EXPECT_EQ(forecastDailyVariables().size(), 52u);
  EXPECT_EQ(ensembleHourlyVariables().size(), 13u);
  EXPECT_EQ(ensembleDailyVariables().size(), 21u);
  EXPECT_EQ(forecastHourlyVariables().front(), "weather_code");
  EXPECT_EQ(forecastHourlyVariables().back(), "geopotential_height_250hPa");
  EXPECT_EQ(forecastDailyVariables().back(), "vapour_pressure_deficit_max");
  EXPECT_EQ(ensembleHourlyVariables().back(), "wind_direction_10m");
  EXPECT_EQ(ensembleDailyVariables().back(), "wind_direction_10m_dominant");
  EXPECT_EQ(joinVariables(airQualityVariables()), "pm10,pm2_5,dust,aerosol_optical_depth,us_aqi");
  EXPECT_EQ(joinVariables(cloudComparisonModels()), "gfs_seamless,icon_seamless,ecmwf_ifs025");
}

// No model gives an empty label, and an id that the table lacks is shown as it is. Short labels
// can differ from the table's own: gfs_seamless is GFS here but GFS · NOAA there.
TEST(ForecastModelTableTest, ShortLabelsAndRules) {
  struct Case {
    std::optional<std::string> model;
    std::string shortLabel;
    bool shortRange;
  };
  const std::vector<Case> cases{
      {std::nullopt, "", false},
      {"gfs_seamless", "GFS", false},
      {"icon_seamless", "ICON", false},
      {"ecmwf_ifs025", "ECMWF", false},
      {"meteofrance_seamless", "Météo-France", false},
      {"google_weathernext2_ensemble_mean", "WeatherNext", false},
      {"gfs_hrrr", "HRRR · US 3km", true},
      {"icon_d2", "ICON-D2 · C. Europe", true},
      {"arome_france_hd", "AROME · France", true},
      {"ukmo_uk_deterministic_2km", "UKMO · UK 2km", true},
      {"jma_msm", "JMA MSM · Japan", true},
      {"some_new_model", "some_new_model", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model.value_or("none"));
    EXPECT_EQ(forecastModelShortLabel(c.model), c.shortLabel);
    EXPECT_EQ(isShortRangeModel(c.model), c.shortRange);
  }
  EXPECT_TRUE(isWeatherNextEnsembleMean(std::string("google_weathernext2_ensemble_mean")));
  EXPECT_FALSE(isWeatherNextEnsembleMean(std::nullopt));
  EXPECT_EQ(modelsQueryPart(std::nullopt), "");
  EXPECT_EQ(modelsQueryPart(std::string("icon_d2")), "&models=icon_d2");
}

TEST(ForecastModelTableTest, TableHoldsTheFifteenModelsInPickerOrder) {
  const std::vector<std::pair<std::optional<std::string>, std::string>> expected{
      {std::nullopt, ""},
      {"google_weathernext2_ensemble_mean", "WeatherNext"},
      {"ecmwf_ifs025", "ECMWF"},
      {"gfs_seamless", "GFS · NOAA"},
      {"icon_seamless", "ICON · DWD"},
      {"ukmo_seamless", "UKMO"},
      {"meteofrance_seamless", "Météo-France"},
      {"jma_seamless", "JMA"},
      {"gem_seamless", "GEM · Canada"},
      {"cma_grapes_global", "CMA · China"},
      {"gfs_hrrr", "HRRR · US 3km"},
      {"icon_d2", "ICON-D2 · C. Europe"},
      {"arome_france_hd", "AROME · France"},
      {"ukmo_uk_deterministic_2km", "UKMO · UK 2km"},
      {"jma_msm", "JMA MSM · Japan"},
  };
  // A size mismatch must end the test here, since the loop indexes the table by the expected
  // list's length.
  ASSERT_EQ(forecastModelTable().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(forecastModelTable()[i].id, expected[i].first) << i;
    EXPECT_EQ(forecastModelTable()[i].label, expected[i].second) << i;
  }
}

// The models parameter stands between the daily list and past_days and vanishes for the best
// match; the key comes last. Coordinates carry three decimals even when whole, so 1 becomes 1.000.
TEST(ForecastRequestUrlsTest, MainRequestForTheBestMatchAndForAModel) {
  EXPECT_EQ(forecastUrl(context(), std::nullopt, 45.5, -7.25),
            "https://f/v1/forecast?latitude=45.500&longitude=-7.250&hourly=" + kHourly + "&daily=" + kDaily +
                "&past_days=7&forecast_days=16&timezone=auto");
  EXPECT_EQ(forecastUrl(context("K"), std::string("icon_seamless"), 1, 2),
            "https://cf/v1/forecast?latitude=1.000&longitude=2.000&hourly=" + kHourly + "&daily=" + kDaily +
                "&models=icon_seamless&past_days=7&forecast_days=16&timezone=auto&apikey=K");
}

TEST(ForecastRequestUrlsTest, ShortRangeSelectionShortensEveryMainRequest) {
  // The selection rules, not the model the request is for.
  const auto shortRange = context({}, "icon_d2");
  // The closing & keeps the match exact: without it forecast_days=2 would also be found in a value
  // such as 20.
  EXPECT_NE(forecastUrl(shortRange, std::nullopt, 0, 0).find("&forecast_days=2&"), std::string::npos);
  // The request is for the short-range icon_d2, yet the selected ecmwf_ifs025 is not short-range,
  // so the full 16 days stay.
  EXPECT_NE(forecastUrl(context({}, "ecmwf_ifs025"), std::string("icon_d2"), 0, 0).find("&forecast_days=16&"),
            std::string::npos);
  EXPECT_EQ(forecastDaysForSelectedModel(shortRange), 2);
  EXPECT_EQ(forecastDaysForSelectedModel(context()), 16);
}

// The key and the short-range selection in this context would change an ordinary request. Here
// neither shows: there is no apikey, and 15 days are asked for rather than 2.
TEST(ForecastRequestUrlsTest, EnsembleMeanGoesToTheEnsembleEndpointWithoutKey) {
  const std::optional<std::string> model = "google_weathernext2_ensemble_mean";
  EXPECT_EQ(forecastUrl(context("K", "icon_d2"), model, 10, 20),
            "https://ens/v1/ensemble?latitude=10.000&longitude=20.000&hourly=" +
                joinVariables(ensembleHourlyVariables()) + "&daily=" + joinVariables(ensembleDailyVariables()) +
                "&models=google_weathernext2_ensemble_mean&past_days=7&forecast_days=15&timezone=auto");
  // The ensemble mean yields no query at all, whereas having no model yields one whose label and
  // models part are empty.
  EXPECT_EQ(forecastModelQuery(context("K"), model), std::nullopt);
  EXPECT_EQ(forecastModelQuery(context("K"), std::string("gfs_seamless")),
            (ForecastModelQuery{"&apikey=K", "https://cf", "GFS", "&models=gfs_seamless"}));
  EXPECT_EQ(forecastModelQuery(context(), std::nullopt), (ForecastModelQuery{"", "https://f", "", ""}));
}

// Each side request has its own window of days, apart from the selected model. The astro seeing
// URL rounds to two decimals, -8.126 to -8.13, and leaves out the key although the context holds
// one.
TEST(ForecastRequestUrlsTest, SideRequests) {
  EXPECT_EQ(cloudSpreadUrl(context(), 45.5, 8),
            "https://f/v1/forecast?latitude=45.500&longitude=8.000&hourly=cloud_cover,cloud_cover_low,"
            "cloud_cover_mid,cloud_cover_high,precipitation&models=gfs_seamless,icon_seamless,ecmwf_ifs025"
            "&past_days=1&forecast_days=9&timezone=auto");
  EXPECT_EQ(airQualityUrl(context("K"), 45.5, 8),
            "https://caq/v1/air-quality?latitude=45.500&longitude=8.000&hourly=pm10,pm2_5,dust,"
            "aerosol_optical_depth,us_aqi&past_days=7&forecast_days=5&timezone=auto&apikey=K");
  EXPECT_EQ(astroSeeingUrl(context("K"), 45.5, -8.126),
            "https://seven/bin/api.pl?lat=45.50&lon=-8.13&product=astro&output=json");
}

// The bool forces the free service: it must change the host and drop the key together, as the
// third case of each group shows with key K present.
TEST(ForecastRequestUrlsTest, ArchiveRequestsWithAndWithoutKeyAndForcedFree) {
  const std::string tail = "&start_date=2024-06-01&end_date=2024-06-08&timezone=auto";
  const std::string coords = "?latitude=1.000&longitude=2.000";
  EXPECT_EQ(archiveUrl(context(), "2024-06-01", "2024-06-08", false, 1, 2),
            "https://ar/v1/archive" + coords + "&hourly=" + kHourly + "&daily=" + kDaily + tail);
  EXPECT_EQ(archiveUrl(context("K"), "2024-06-01", "2024-06-08", false, 1, 2),
            "https://car/v1/archive" + coords + "&hourly=" + kHourly + "&daily=" + kDaily + tail + "&apikey=K");
  EXPECT_EQ(archiveUrl(context("K"), "2024-06-01", "2024-06-08", true, 1, 2),
            "https://ar/v1/archive" + coords + "&hourly=" + kHourly + "&daily=" + kDaily + tail);
  const std::string aq = "&hourly=pm10,pm2_5,dust,aerosol_optical_depth,us_aqi";
  EXPECT_EQ(archiveAirQualityUrl(context(), "2024-06-01", "2024-06-08", false, 1, 2),
            "https://aq/v1/air-quality" + coords + aq + tail);
  EXPECT_EQ(archiveAirQualityUrl(context("K"), "2024-06-01", "2024-06-08", false, 1, 2),
            "https://caq/v1/air-quality" + coords + aq + tail + "&apikey=K");
  EXPECT_EQ(archiveAirQualityUrl(context("K"), "2024-06-01", "2024-06-08", true, 1, 2),
            "https://aq/v1/air-quality" + coords + aq + tail);
}

// Rounding may carry into the whole part, as from -179.996 to -180.00. The sign survives a result
// of zero, so -0.0004 gives -0.000.
TEST(ForecastRequestUrlsTest, FixedDecimalsRoundAndIgnoreTheLocale) {
  EXPECT_EQ(formatFixed3(45.5), "45.500");
  EXPECT_EQ(formatFixed3(-0.0004), "-0.000");
  EXPECT_EQ(formatFixed3(12.34567), "12.346");
  EXPECT_EQ(formatFixed2(45.5), "45.50");
  EXPECT_EQ(formatFixed2(-179.996), "-180.00");
}

}  // namespace
}  // namespace orvane::weather
