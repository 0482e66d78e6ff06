#include "common/markers/model_upload.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/markers/ports.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

TEST(ModelRecord, AModelRecordComesFromTheMetadataReader) {
  BackendRestClient client;
  std::vector<std::string> asked;
  // Held in an optional so that the test can withdraw the reader midway and ask again with the
  // port unfilled.
  std::optional<testing::ScopedPortFill<MarkersUserDataPort>> service;
  service.emplace(markersUserDataPort, [&](MarkersUserDataPort& port) {
    port.readModelMetadata = [&](BackendRestClient, std::vector<std::string> ids) -> QCoro::Task<BackendJson> {
      asked = ids;
      if (ids.at(0) == "broken") throw std::runtime_error("function failed");
      co_return BackendJson::parse(R"({"mod1":{"md5":"0123","type":"obj","version":2,"objectId":"mod1"}})");
    };
  });

  const auto record = testing::runTask(fetchModelRecord(client, "mod1"));
  ASSERT_TRUE(record.has_value());
  // The dump compares key order as well: objectId comes last in the reply but first in the record.
  EXPECT_EQ(record->dump(), R"({"objectId":"mod1","md5":"0123","type":"obj","version":2})");
  EXPECT_EQ(asked, std::vector<std::string>{"mod1"});
  EXPECT_EQ(testing::runTask(fetchModelRecord(client, "other")), std::nullopt);
  EXPECT_EQ(testing::runTask(fetchModelRecord(client, "broken")), std::nullopt);

  service.reset();
  EXPECT_EQ(testing::runTask(fetchModelRecord(client, "mod1")), std::nullopt);
}

}  // namespace
}  // namespace orvane::common
