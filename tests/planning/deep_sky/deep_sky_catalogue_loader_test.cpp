/*
 * Checks that the deep-sky catalogue is loaded once and that the outcome, good or bad, is kept for
 * later calls. The reset function drops the kept outcome and can point the next load at another
 * file, so each test calls it before its first load. Failures arrive as DeepSkyCatalogueError with
 * the path in the message.
 */
#include "planning/deep_sky/deep_sky_catalogue_loader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using testing::runTask;

class DeepSkyCatalogueLoaderTest : public ::testing::Test {
 protected:
  // The kept outcome outlives the fixture, so without this a failed load or a test path would
  // reach whatever runs next in the process.
  void TearDown() override { resetDeepSkyCatalogueForTesting(); }
};

TEST_F(DeepSkyCatalogueLoaderTest, PackagedCatalogueLoadsOnceForEveryCaller) {
  resetDeepSkyCatalogueForTesting();
  // Two callers before the load ends share it.
  QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> first = loadDeepSkyCatalogue();
  QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> second = loadDeepSkyCatalogue();
  const auto catalogue = runTask(std::move(first));
  ASSERT_NE(catalogue, nullptr);
  // Pointer equality: both callers hold the same catalogue object, not two equal copies.
  EXPECT_EQ(runTask(std::move(second)), catalogue);
  EXPECT_GT(catalogue->objects.size(), 12000u);
  EXPECT_EQ(catalogue->source + " " + catalogue->license, "OpenNGC CC-BY-SA-4.0");
  EXPECT_EQ(runTask(loadDeepSkyCatalogue()), catalogue) << "a later call must not reload the catalogue";
}

TEST_F(DeepSkyCatalogueLoaderTest, ADamagedFileFailsEveryLaterCallNamingIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("openngc_deep_sky.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"objects": [{"id": "NGC1", "type": "G", "ra": "north", "dec": 1}]})");
  file.close();
  const std::string pathText = path.toStdString();
  // pathText is a named local, so the pointer handed over stays valid through both loads below.
  resetDeepSkyCatalogueForTesting(pathText.c_str());
  const auto error = testing::failureOf<DeepSkyCatalogueError>(loadDeepSkyCatalogue());
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(std::string(error->what()).find(pathText), std::string::npos) << error->what();
  EXPECT_NE(std::string(error->what()).find("\"ra\" is not a number"), std::string::npos) << error->what();
  // Mending the file does not matter: the failed load is the answer for the run.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(R"({"objects": []})");
  file.close();
  EXPECT_TRUE(testing::failureOf<DeepSkyCatalogueError>(loadDeepSkyCatalogue()).has_value());
}

TEST_F(DeepSkyCatalogueLoaderTest, AMissingAssetFailsNamingIt) {
  // A path starting with ":/" names a Qt resource, so this stands for an asset that was not built
  // in.
  resetDeepSkyCatalogueForTesting(":/no/such/openngc_deep_sky.json");
  const auto error = testing::failureOf<DeepSkyCatalogueError>(loadDeepSkyCatalogue());
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(std::string(error->what()).find(":/no/such/openngc_deep_sky.json"), std::string::npos);
}

}  // namespace
}  // namespace orvane::planning
