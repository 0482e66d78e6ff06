#include "common/markers/model_upload.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/task_runner.h"

namespace orvane::common {
namespace {

TEST(ModelRecord, AModelRecordComesFromTheMetadataReader) {
  BackendRestClient client;
  std::vector<std::string> asked;
  const auto previous = setModelMetadataReader(
      [&](BackendRestClient, std::vector<std::string> ids) -> QCoro::Task<BackendJson> {
        asked = ids;
        if (ids.at(0) == "broken") throw std::runtime_error("function failed");
        co_return BackendJson::parse(R"({"mod1":{"md5":"0123","type":"obj","version":2,"objectId":"mod1"}})");
      });

  const auto record = testing::runTask(fetchModelRecord(client, "mod1"));
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->dump(), R"({"objectId":"mod1","md5":"0123","type":"obj","version":2})");
  EXPECT_EQ(asked, std::vector<std::string>{"mod1"});
  EXPECT_EQ(testing::runTask(fetchModelRecord(client, "other")), std::nullopt);
  EXPECT_EQ(testing::runTask(fetchModelRecord(client, "broken")), std::nullopt);

  setModelMetadataReader({});
  EXPECT_EQ(testing::runTask(fetchModelRecord(client, "mod1")), std::nullopt);
  setModelMetadataReader(previous);
}

}  // namespace
}  // namespace orvane::common
