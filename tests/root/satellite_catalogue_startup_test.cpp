#include <gtest/gtest.h>

#include "aerospace/satellites/catalogue_request_slots.h"
#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/historical_element_set_slots.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/satellites/selected_satellites.h"
#include "planning/ephemeris/sky_objects/ports.h"
#include "platform/core/preferences.h"
#include "support/app_start.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

using orvane::testing::runTask;

// The request queue's waits pass at once on this clock.
class InstantSlotClock final : public aerospace::CatalogueSlotClock {
 public:
  base::DateTime now() const override { return now_; }
  QCoro::Task<> sleepFor(base::Duration span) override {
    now_ = now_.add(span);
    co_return;
  }

 private:
  base::DateTime now_ = base::DateTime::utc(2024, 5, 1, 12);
};

class SatelliteCatalogueStartupTest : public orvane::testing::StartedAppTest {
 protected:
  void SetUp() override {
    StartedAppTest::SetUp();
    aerospace::setCatalogueSlotClockForTesting(&slotClock);
  }
  void TearDown() override {
    aerospace::setCatalogueSlotClockForTesting(nullptr);
    StartedAppTest::TearDown();
  }
  InstantSlotClock slotClock;
};

TEST_F(SatelliteCatalogueStartupTest, TheCatalogueIsReadyBeforeTheFirstScreen) {
  EXPECT_EQ(aerospace::catalogueUserAgent(), "OrvaneViviz (satellite pass planning)");
  const auto& archive = aerospace::historicalElementSetSlots.get();
  EXPECT_TRUE(archive.syncHistoricalElementSets);
  EXPECT_TRUE(archive.historicalTransitCandidates);
  const auto& pass = planning::ephemeris::skyObjectsAerospacePort.get();
  EXPECT_TRUE(pass.loadSelectedSatellites);
  EXPECT_TRUE(pass.passSatellites);
}

TEST_F(SatelliteCatalogueStartupTest, ThePassSearchGetsTheStationsOrTheSelectedSatellites) {
  orvane::testing::LocalHttpServer server;
  const std::string iss =
      "ISS (ZARYA)\n1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";
  const std::string css =
      "CSS (TIANHE)\n1 48274U 21035A   24122.50000000  .00020000  00000-0  23000-3 0  9991\n"
      "2 48274  41.4700 100.0000 0005000  90.0000 270.0000 15.60000000 12345\n";
  server.route("GET", "/NORAD/elements/gp.php", [&](const orvane::testing::RecordedRequest& request) {
    std::string body = iss + css;  // the group
    if (request.query.starts_with("CATNR=25544")) body = iss;
    if (request.query.starts_with("CATNR=48274")) body = css;
    return orvane::testing::LocalHttpServer::Response{.body = body};
  });
  server.route("GET", "/NORAD/elements/supplemental/sup-gp.php", [](const orvane::testing::RecordedRequest& request) {
    const int number = request.query.starts_with("CATNR=48274") ? 48274 : 25544;
    return orvane::testing::LocalHttpServer::Response{
        .body = "[{\"NORAD_CAT_ID\": " + std::to_string(number) + ", \"EPOCH\": \"2024-05-01T12:00:00\"}]"};
  });
  platform::Preferences::instance().setString(aerospace::kCelestrakBaseUrlKey, server.baseUrl());
  aerospace::resetCatalogueRequestSlotsForTesting();
  aerospace::resetCatalogueFetchesForTesting();
  auto& selection = aerospace::SelectedSatellites::instance();
  selection.resetForTesting();
  const auto& port = planning::ephemeris::skyObjectsAerospacePort.get();

  EXPECT_TRUE(runTask(port.loadSelectedSatellites()).empty());
  const auto stations = runTask(port.passSatellites({}));
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0].name, "ISS");
  EXPECT_EQ(stations[0].catalogueNumber, 25544);
  EXPECT_EQ(stations[0].sizeKm, 0.109);
  EXPECT_EQ(stations[0].elements, iss.substr(0, iss.size() - 1));
  EXPECT_EQ(stations[1].name, "CSS");

  runTask(selection.setSelectedSatellites({{48274, "CSS (TIANHE)", "stations"}}));
  EXPECT_EQ(runTask(port.loadSelectedSatellites()), std::vector<int>{48274});
  const auto selected = runTask(port.passSatellites({48274}));
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].name, "CSS");
  EXPECT_EQ(selected[0].sizeKm, 0.055);
  selection.resetForTesting();
  aerospace::resetCatalogueRequestSlotsForTesting();
}

}  // namespace
}  // namespace orvane::root

#include "planning/ephemeris/sky_objects/sky_objects_tab_model.h"

namespace orvane::root {
namespace {

TEST_F(SatelliteCatalogueStartupTest, ThePassSearchRunsOnTheCataloguePropagator) {
  EXPECT_TRUE(planning::ephemeris::SkyObjectsTabModel::passesAvailable());
  const auto engine = planning::ephemeris::skyObjectsAerospacePort.get().makePassEngine();
  const planning::ephemeris::StationPassRow iss{
      .name = "ISS",
      .elements = "ISS (ZARYA)\n1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
                  "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671",
      .sizeKm = 0.109,
      .catalogueNumber = 25544};
  const int handle = engine->prepare(iss);
  // Munich, a day from the epoch.
  const std::int64_t start = base::DateTime::utc(2024, 5, 1, 12).millisecondsSinceEpoch();
  const auto passes = engine->predictPasses(handle, start, 48.14, 11.58, planning::ephemeris::passRevolutionOffsets(1));
  ASSERT_FALSE(passes.empty());
  for (const auto& pass : passes) {
    EXPECT_LE(pass.startMs, pass.culminationMs);
    EXPECT_LE(pass.culminationMs, pass.endMs);
    EXPECT_GE(engine->elevation(handle, pass.culminationMs, 48.14, 11.58), -0.5);
  }
  // Local noon in May: the Sun is high, and a satellite overhead is lit.
  EXPECT_GT(engine->sunAltitude(start - 2 * 3600 * 1000, 48.14, 11.58), 40);
  const auto& peak = passes.front();
  const bool lit = engine->isSunlit(handle, peak.culminationMs);
  const double magnitude = engine->magnitude(handle, peak.culminationMs, 48.14, 11.58);
  EXPECT_TRUE(std::isfinite(magnitude)) << lit;
  EXPECT_NO_THROW(engine->findTransits({iss}, 1, start, 48.14, 11.58, 80, 1));
  planning::ephemeris::StationPassRow broken = iss;
  broken.elements = "not an element set";
  EXPECT_THROW(engine->prepare(broken), std::exception);
}

}  // namespace
}  // namespace orvane::root
