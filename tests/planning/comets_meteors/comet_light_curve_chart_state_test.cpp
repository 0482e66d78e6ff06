/*
 * Loads a comet's observations into the state behind its light curve chart and checks the fitted
 * brightness model. The observations are computed from a known model, so the fit can be compared
 * with the numbers that went in. Loading works through a weak reference to the page: it sets the
 * loading flag, waits for the server, then updates observations and model if the page still
 * exists. An answer that cannot be read leaves the earlier results in place.
 */
#include "planning/comets_meteors/comet_light_curve_chart_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astronomy/engine/astro_time.h"
#include "base/zoned_date_time.h"
#include "planning/comets_meteors/comet_observations_fetch.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

// The inner braces hold tp, q, e, w, om and i, in that order and not in the order of the query's
// columns.
const CometOrbitalElements kPonsBrooks{{2460421.62, 0.7808, 0.95460, 198.99, 255.86, 74.19}, 5.0, 10.0, "12P/Pons-Brooks"};

// An observation list of the model H = 6, K = 10 every five days.
std::string observationList(int count) {
  std::string objects;
  for (int n = 0; n < count; ++n) {
    // With 30 entries the last falls 145 days after the first, on 23 February 2024, which gives
    // the fit a wide range of distances to work on.
    const DateTime time = DateTime::utc(2023, 10, 1, 3) + Duration::days(5 * n);
    const auto point = minorBodyEphemeris(kPonsBrooks, astro::julianDay(base::ZonedDateTime(time)));
    // Magnitude is H + 5 log10(delta) + K log10(r). The offset is -0.1 for even n and +0.1 for odd
    // n, so over an even count it averages out and the fit stays close to 6 and 10.
    const double magnitude = 6.0 + 5 * std::log10(point.delta) + 10 * std::log10(point.r) + (n % 2 ? 0.1 : -0.1);
    if (!objects.empty()) objects += ",";
    // The first 19 characters hold the date and time up to the seconds.
    objects += R"({"obs_date":")" + time.toString().substr(0, 19) + R"(","magnitude":)" + std::to_string(magnitude) + "}";
  }
  return R"({"objects":[)" + objects + "]}";
}

class CometLightCurveChartStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = cometServiceSettings();
    cometServiceSettings().cobsBaseUrl = server_.baseUrl();
  }
  void TearDown() override { cometServiceSettings() = saved_; }

  std::shared_ptr<CometLightCurveChartState> openPage(std::optional<CometOrbitalElements> elements,
                                                      std::optional<double> currentMagnitude = std::nullopt) {
    CometEntry comet;
    comet.shortName = "12P";
    comet.elements = std::move(elements);
    comet.currentMagnitude = currentMagnitude;
    // Matches the tp of the elements: 21 April 2024 at 3 h is Julian day 2460421.625.
    comet.perihelionDate = DateTime::utc(2024, 4, 21, 3);
    return std::make_shared<CometLightCurveChartState>(comet, DateTime::utc(2024, 2, 1), DateTime::utc(2024, 2, 2));
  }

  orvane::testing::LocalHttpServer server_;
  CometServiceSettings saved_;
};

TEST_F(CometLightCurveChartStateTest, OpensOnTheWindowAndFitsTheObservations) {
  server_.route("GET", "/api/obs_list.api", {.body = observationList(30)});
  auto page = openPage(kPonsBrooks);
  // The window opens 45 days before the first date passed in, on 18 December 2023, and ends 60
  // days after perihelion, on 20 June 2024.
  EXPECT_EQ(page->window().start, DateTime::utc(2024, 2, 1) - Duration::days(45));
  EXPECT_EQ(page->window().end, DateTime::utc(2024, 4, 21, 3) + Duration::days(60));
  EXPECT_EQ(page->cursor().value(), DateTime::utc(2024, 2, 2));
  int repaints = 0;
  const auto handle = page->addListener([&] { ++repaints; });
  bool sawLoading = false;
  // The flag is false again once the load has finished, so a listener has to note that it was true
  // in between.
  const auto loadingHandle = page->loading().addListener([&] { sawLoading |= page->loading().value(); });

  orvane::testing::runTask(loadCometObservations(page));
  EXPECT_TRUE(sawLoading);
  EXPECT_FALSE(page->loading().value());
  EXPECT_EQ(page->observations().size(), 30u);
  ASSERT_TRUE(page->model().value());
  EXPECT_NEAR(page->model().value()->absoluteMagnitude, 6.0, 0.05);
  EXPECT_NEAR(page->model().value()->slope, 10.0, 0.2);
  // The whole load notifies the page's listeners once, although both observations and model
  // change. Moving the cursor adds the second call.
  EXPECT_EQ(repaints, 1);
  page->cursor().setValue(DateTime::utc(2024, 3, 1));
  EXPECT_EQ(repaints, 2);
}

TEST_F(CometLightCurveChartStateTest, AnchorsTheModelOnTheCurrentMagnitude) {
  server_.route("GET", "/api/obs_list.api", {.body = observationList(30)});
  auto page = openPage(kPonsBrooks, 4.0);
  orvane::testing::runTask(loadCometObservations(page));
  ASSERT_TRUE(page->model().value());
  const auto point = minorBodyEphemeris(kPonsBrooks, astro::julianDay(base::ZonedDateTime(DateTime::now().toUtc())));
  // The given magnitude fixes H so that the curve passes through 4.0 now: H = 4.0 - 5 log10(delta)
  // - K log10(r). The page took its own reading of the time a little earlier, and the tolerance
  // covers that gap.
  EXPECT_NEAR(page->model().value()->absoluteMagnitude,
              4.0 - 5 * std::log10(point.delta) - page->model().value()->slope * std::log10(point.r), 1e-3);
}

TEST_F(CometLightCurveChartStateTest, WithoutElementsOrEnoughObservationsThereIsNoModel) {
  server_.route("GET", "/api/obs_list.api", {.body = observationList(30)});
  auto withoutElements = openPage(std::nullopt);
  orvane::testing::runTask(loadCometObservations(withoutElements));
  EXPECT_EQ(withoutElements->observations().size(), 30u);
  // The observations are kept for display, but without elements there are no distances to fit a
  // model against.
  EXPECT_FALSE(withoutElements->model().value());

  server_.route("GET", "/api/obs_list.api", {.body = observationList(4)});
  auto fewObservations = openPage(kPonsBrooks);
  orvane::testing::runTask(loadCometObservations(fewObservations));
  EXPECT_EQ(fewObservations->observations().size(), 4u);
  // Four observations are shown but are too few for a model, even with elements present.
  EXPECT_FALSE(fewObservations->model().value());
}

TEST_F(CometLightCurveChartStateTest, AnUnreadableAnswerKeepsWhatThePageHad) {
  server_.route("GET", "/api/obs_list.api", {.body = observationList(30)});
  auto page = openPage(kPonsBrooks);
  orvane::testing::runTask(loadCometObservations(page));
  // Taken before the second load, to compare the model as a whole with what is there afterwards.
  const auto fitted = page->model().value();
  server_.route("GET", "/api/obs_list.api", {.body = R"({"objects":"none"})"});
  orvane::testing::runTask(loadCometObservations(page));
  EXPECT_FALSE(page->loading().value());
  EXPECT_EQ(page->observations().size(), 30u);
  EXPECT_EQ(page->model().value(), fitted);
}

TEST_F(CometLightCurveChartStateTest, APageClosedDuringTheRequestIsLeftAlone) {
  server_.route("GET", "/api/obs_list.api", {.body = observationList(30), .delay = std::chrono::milliseconds(200)});
  auto page = openPage(kPonsBrooks);
  std::weak_ptr<CometLightCurveChartState> weak = page;
  // The coroutine starts at once and stops at its first wait, so the loading flag is already set
  // before the event loop runs.
  auto load = loadCometObservations(weak);  // runs up to the request
  EXPECT_TRUE(page->loading().value());
  // This drops the only strong reference while the server still holds back its answer for 200 ms.
  page.reset();
  orvane::testing::runTask(std::move(load));
  // Had the load kept a strong reference across the wait, the page would have outlived its
  // closing.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(server_.requests().size(), 1u);
}

}  // namespace
}  // namespace orvane::planning
