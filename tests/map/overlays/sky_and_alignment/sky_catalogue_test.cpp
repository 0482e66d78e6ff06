#include "map/overlays/sky_and_alignment/sky_catalogue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "map/overlays/sky_and_alignment/core/sky_catalogue_reader.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using testing::runTask;

class SkyCatalogueTest : public ::testing::Test {
 protected:
  void TearDown() override { resetSkyCatalogueForTesting(); }
};

TEST_F(SkyCatalogueTest, PackagedListLoadsOnceAndPublishesStarsWithTheirLines) {
  resetSkyCatalogueForTesting();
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
    EXPECT_LT(static_cast<std::size_t>(segment[1]), stars->size());
  }
  runTask(ensureSkyCatalogueLoaded());
  EXPECT_EQ(loadedSkyStars(), stars) << "a second call must not reload the list";
}

TEST_F(SkyCatalogueTest, AMalformedListFailsEveryLaterCallAndStaysUnloaded) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sky.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"stars": [[1, "north", 2]]})");
  file.close();
  const std::string pathText = path.toStdString();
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
