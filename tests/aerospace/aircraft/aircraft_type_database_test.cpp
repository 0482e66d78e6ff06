// The bundled aircraft type table: one shared load, its rows and its icons.
#include <gtest/gtest.h>

#include <fstream>

#include "aerospace/aircraft/aircraft_type_database.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"

namespace orvane::aerospace {
namespace {

TEST(AircraftTypeDatabase, BundledTableGivesTheTellingRows) {
  AircraftTypeDatabase database;
  EXPECT_FALSE(database.loaded());
  EXPECT_EQ(aircraftIconName(database, "F35", "A7"), "helicopter");  // before the load: the category
  // The type table decides from here on. Before this call F35 with category A7 gave helicopter.
  // Now the type is looked up first, so F35 gives f35 even with the category A1.
  testing::runTask(loadAircraftTypeDatabase(database));
  ASSERT_TRUE(database.loaded());
  EXPECT_GT(database.table().size(), 50u);
  EXPECT_EQ(aircraftIconName(database, "F35", "A1"), "f35");
  EXPECT_EQ(aircraftModelIcon(database, "B744"), "heavy_4e");
  EXPECT_EQ(aircraftIconName(database, "C172", std::nullopt), "cessna");
  // ZZZZ is not in the table, so the category decides: A7 gives helicopter, while B5 ends at
  // airliner, the icon an unknown type without any category also gets.
  EXPECT_EQ(aircraftIconName(database, "ZZZZ", "A7"), "helicopter");
  EXPECT_EQ(aircraftIconName(database, "ZZZZ", "B5"), "airliner");
  EXPECT_NEAR(aircraftTypeLength(database, "A320").value_or(0), 37.57, 1e-9);
  EXPECT_EQ(aircraftTypeLength(database, "GLID"), std::nullopt);
  EXPECT_EQ(aircraftTypeLength(database, "ZZZZ"), std::nullopt);
  // Every row names itself and an icon of the icon set.
  const std::set<std::string> icons{"airliner", "heavy_2e", "heavy_4e", "jet_swept", "jet_nonswept", "hi_perf",
                                    "f35",      "a10",      "b1",       "ah64",      "v22",          "f18",
                                    "b2",       "cessna",   "twin_small", "twin_large", "glider",    "helicopter",
                                    "balloon",  "uav",      "skydiver", "spacecraft"};
  for (const auto& [code, entry] : database.table()) {
    EXPECT_EQ(entry.icaoType, code);
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(entry.resolvedIconName) << code;
    EXPECT_TRUE(icons.contains(*entry.resolvedIconName)) << code;
    if (entry.modelName) EXPECT_TRUE(icons.contains(*entry.modelName)) << code;
  }
}

TEST(AircraftTypeDatabase, ConcurrentFirstCallsShareOneLoad) {
  AircraftTypeDatabase database;
  // Both tasks exist before either is waited for, and the second is waited for first. A caller
  // that finds a load under way must join it and still finish in either order.
  QCoro::Task<> first = loadAircraftTypeDatabase(database);
  QCoro::Task<> second = loadAircraftTypeDatabase(database);
  testing::runTask(std::move(second));
  testing::runTask(std::move(first));
  EXPECT_EQ(database.loadsStarted(), 1);
  testing::runTask(loadAircraftTypeDatabase(database));  // after the end: the same load
  EXPECT_EQ(database.loadsStarted(), 1);
}

TEST(AircraftTypeDatabase, FailedLoadsStillCountAsLoaded) {
  const std::filesystem::path damaged = testing::testHome() / "aircraft_db.json";
  // Of three rows only C172 survives: BAD has a text as its length and A320 has no icon. Bad rows
  // are dropped one by one and do not spoil the table. The temporary stream closes at the end of
  // the statement, so the file is complete before the load reads it.
  std::ofstream(damaged) << R"({"C172":{"resolvedIconName":"cessna"},"BAD":{"lengthM":"x"},"A320":{}})";
  AircraftTypeDatabase partial(damaged.string());
  testing::runTask(loadAircraftTypeDatabase(partial));
  EXPECT_TRUE(partial.loaded());
  EXPECT_EQ(partial.table().size(), 1u);
  EXPECT_EQ(aircraftModelIcon(partial, "C172"), "cessna");

  // A file that is not there also ends as loaded, with an empty table, so lookups fall through to
  // the default icon.
  AircraftTypeDatabase missing((testing::testHome() / "none.json").string());
  testing::runTask(loadAircraftTypeDatabase(missing));
  EXPECT_TRUE(missing.loaded());
  EXPECT_TRUE(missing.table().empty());
  EXPECT_EQ(aircraftIconName(missing, "F35", std::nullopt), "airliner");
}

}  // namespace
}  // namespace orvane::aerospace
