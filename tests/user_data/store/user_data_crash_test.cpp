#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/child_test_process.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/store_test_files.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using namespace testing;

constexpr const char* kChildDatabaseVariable = "ORVANE_USER_DATA_CRASH_DB";
constexpr int kBatchSize = 100;

std::string sidOf(int batch, int entry) { return "b" + std::to_string(batch) + "-" + std::to_string(entry); }

// The writer that the crash test kills: run by the test below in a process
// of its own, it writes batches until it is killed and reports each batch once
// its transaction has committed. Skipped in a normal run.
TEST(UserDataCrashChild, WritesBatchesUntilKilled) {
  const char* path = std::getenv(kChildDatabaseVariable);
  if (path == nullptr) GTEST_SKIP() << "runs only as the crash test's child";
  UserDataStore store = openUserDataStoreAt(path);
  const std::string padding(2000, 'p');
  for (int batch = 0; batch < 100000; ++batch) {
    std::vector<UserDataBatchEntry> entries;
    for (int entry = 0; entry < kBatchSize; ++entry) {
      entries.push_back({R"({"title":")" + sidOf(batch, entry) + R"(","note":")" + padding + R"("})",
                         sidOf(batch, entry)});
    }
    writeUserDataItems(store, entries, OrvaneUserDataKind::marker);
    std::printf("committed %d\n", batch);
    std::fflush(stdout);
  }
}

// A process killed in the middle of writing keeps every batch it committed,
// and no batch is there in part.
TEST(UserDataCrashTest, AKilledWriterLosesNoCommittedBatchAndLeavesNoHalfBatch) {
  const fs::path database = storePath();
  orvane::testing::ChildTestProcess child;
  ASSERT_TRUE(child.start("UserDataCrashChild.*", {{kChildDatabaseVariable, database.string()}}));
  ASSERT_TRUE(child.waitForReport("committed", 30, 60s)) << "the writer reported too few batches";
  ASSERT_TRUE(child.running()) << child.errorOutput();
  EXPECT_TRUE(child.killHard());
  const long long lastCommitted = child.lastReported();

  UserDataStore store = openUserDataStoreAt(database);
  std::map<int, int> entriesPerBatch;
  for (const UserDataRow& row : queryUserData(store, "SELECT sid, data FROM user_data_items").rows) {
    int batch = -1;
    int entry = -1;
    ASSERT_EQ(std::sscanf(row.text("sid").c_str(), "b%d-%d", &batch, &entry), 2);
    EXPECT_NE(row.text("data").find(row.text("sid")), std::string::npos);
    ++entriesPerBatch[batch];
  }
  for (int batch = 0; batch <= lastCommitted; ++batch) EXPECT_EQ(entriesPerBatch[batch], kBatchSize) << batch;
  for (const auto& [batch, count] : entriesPerBatch) EXPECT_EQ(count, kBatchSize) << "batch " << batch;
}

}  // namespace
}  // namespace orvane::user_data
