/*
 * Loads the sky catalogue through its asynchronous entry point and reads the results back through
 * the loaded getters. The outcome, success or failure, is kept for the whole process: later calls
 * get the same list or fail again until resetSkyCatalogueForTesting clears it. The tests therefore
 * reset first, then load, then read. Some run on the packaged list and check known stars and
 * figures; others give the reset a path of their own to see failures.
 */
#include "map/overlays/sky_and_alignment/sky_catalogue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>

#include "map/overlays/sky_and_alignment/core/sky_catalogue_reader.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using testing::runTask;

class SkyCatalogueTest : public ::testing::Test {
 protected:
  // The catalogue is shared by the process, so a path or a failure left by one test would
  // otherwise reach the next.
  void TearDown() override { resetSkyCatalogueForTesting(); }
};

TEST_F(SkyCatalogueTest, PackagedListLoadsOnceAndPublishesStarsWithTheirLines) {
  resetSkyCatalogueForTesting();
  // Null means not loaded yet, which differs from a loaded list that is empty.
  EXPECT_EQ(loadedSkyStars(), nullptr);
  EXPECT_EQ(loadedSkySegments(), nullptr);
  // Two callers before the load ends share it.
  QCoro::Task<> first = ensureSkyCatalogueLoaded();
  QCoro::Task<> second = ensureSkyCatalogueLoaded();
  runTask(std::move(first));
  runTask(std::move(second));
  const auto stars = loadedSkyStars();
  ASSERT_NE(stars, nullptr);
  ASSERT_NE(loadedSkySegments(), nullptr);
  EXPECT_GT(stars->size(), 20u);
  EXPECT_EQ((*stars)[0].name, "Sirius");
  for (const StarSegment& segment : *loadedSkySegments()) {
    // Segments hold row numbers of the star list; the cast turns a negative one into a huge value,
    // so it fails here too.
    EXPECT_LT(static_cast<std::size_t>(segment[1]), stars->size());
  }
  runTask(ensureSkyCatalogueLoaded());
  // Compares the pointers, not the rows, so a reload with equal contents would fail as well.
  EXPECT_EQ(loadedSkyStars(), stars) << "a second call must not reload the list";
}

// Rows anyone can check against XHIP and the IAU figures: the whole list to
// magnitude 6, Sirius first, Polaris by the pole, Orion's belt and the figure
// joining Betelgeuse to Rigel.
TEST_F(SkyCatalogueTest, PackagedListHoldsTheWholeCatalogueWithItsTellingRows) {
  resetSkyCatalogueForTesting();
  runTask(ensureSkyCatalogueLoaded());
  const auto stars = loadedSkyStars();
  const auto segments = loadedSkySegments();
  const auto milkyWay = loadedMilkyWayOutline();
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->size(), 5044u);
  EXPECT_TRUE(std::is_sorted(stars->begin(), stars->end(),
                             [](const CatalogStar& a, const CatalogStar& b) { return a.magnitude < b.magnitude; }));
  // The list is in rising magnitude, so a bound on the last star holds for the whole list.
  EXPECT_LE(stars->back().magnitude, 6.0);
  std::map<std::string, int> rowOf;
  for (std::size_t i = 0; i < stars->size(); ++i) {
    if ((*stars)[i].name) rowOf[*(*stars)[i].name] = static_cast<int>(i);
  }
  const CatalogStar& sirius = (*stars)[0];
  EXPECT_EQ(sirius.name, "Sirius");
  EXPECT_EQ(sirius.hipparcos, 32349);
  EXPECT_DOUBLE_EQ(sirius.magnitude, -1.44);
  EXPECT_NEAR(sirius.rightAscension, 6.7525, 1e-3);  // 6h 45m 09s
  EXPECT_NEAR(sirius.declination, -16.716, 1e-3);
  EXPECT_NEAR(sirius.colourIndex, 0.0, 0.05);
  // The index operator would add a missing name with row 0, which is Sirius, so the name is looked
  // up first.
  ASSERT_TRUE(rowOf.count("Polaris"));
  const CatalogStar& polaris = (*stars)[rowOf["Polaris"]];
  EXPECT_EQ(polaris.hipparcos, 11767);
  EXPECT_GT(polaris.declination, 89.0);
  EXPECT_LT(polaris.declination, 89.5);
  const CatalogStar& betelgeuse = (*stars)[rowOf["Betelgeuse"]];
  EXPECT_EQ(betelgeuse.hipparcos, 27989);
  EXPECT_GT(betelgeuse.colourIndex, 1.4) << "a red supergiant";

  ASSERT_NE(segments, nullptr);
  std::map<int, std::vector<int>> joined;
  for (const StarSegment& segment : *segments) {
    // A segment has no direction, so it is entered from both ends.
    joined[segment[0]].push_back(segment[1]);
    joined[segment[1]].push_back(segment[0]);
  }
  const auto hasLine = [&](const char* a, const char* b) {
    const std::vector<int>& next = joined[rowOf.at(a)];
    return std::find(next.begin(), next.end(), rowOf.at(b)) != next.end();
  };
  EXPECT_TRUE(hasLine("Alnitak", "Alnilam"));
  EXPECT_TRUE(hasLine("Alnilam", "Mintaka"));
  EXPECT_TRUE(hasLine("Betelgeuse", "Bellatrix"));
  // Betelgeuse to Rigel: to Bellatrix, Mintaka, η Ori and Rigel, four lines.
  std::map<int, int> steps{{rowOf["Betelgeuse"], 0}};
  std::deque<int> queue{rowOf["Betelgeuse"]};
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    for (const int next : joined[at]) {
      // A breadth-first search: emplace succeeds only when a star is first reached, so its count
      // is the fewest lines from Betelgeuse and no star is queued twice. Bellatrix gets 1, Mintaka
      // 2, η Ori 3 and Rigel 4.
      if (steps.emplace(next, steps[at] + 1).second) queue.push_back(next);
    }
  }
  ASSERT_TRUE(steps.count(rowOf["Rigel"]));
  EXPECT_EQ(steps[rowOf["Rigel"]], 4);
  EXPECT_GT(segments->size(), 700u);

  ASSERT_NE(milkyWay, nullptr);
  ASSERT_EQ(milkyWay->size(), 5u);
  // The reader accepts an empty step, so the packaged outline is checked for having none.
  for (const auto& step : *milkyWay) EXPECT_FALSE(step.empty());
}

TEST_F(SkyCatalogueTest, AMalformedListFailsEveryLaterCallAndStaysUnloaded) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sky.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"stars": [[1, "north", 2]]})");
  file.close();
  const std::string pathText = path.toStdString();
  // The named string keeps the path's characters alive through both loads.
  resetSkyCatalogueForTesting(pathText.c_str());
  const auto error = testing::failureOf<SkyCatalogueError>(ensureSkyCatalogueLoaded());
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), SkyCatalogueError::Kind::badStar);
  // Fixing the file does not matter: the failed load is the answer for the run.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(R"({"stars": [[1, 2, 3]]})");
  file.close();
  EXPECT_TRUE(testing::failureOf<SkyCatalogueError>(ensureSkyCatalogueLoaded()).has_value());
  EXPECT_EQ(loadedSkyStars(), nullptr);
}

TEST_F(SkyCatalogueTest, AMissingFileFailsNamingIt) {
  resetSkyCatalogueForTesting("/nonexistent/sky.json");
  try {
    runTask(ensureSkyCatalogueLoaded());
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/sky.json"), std::string::npos);
  }
}

}  // namespace
}  // namespace orvane::map
