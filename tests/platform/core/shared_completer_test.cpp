// A result that several coroutines wait for.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/shared_completer.h"
#include "support/task_runner.h"

namespace orvane::platform {
namespace {

QCoro::Task<> collect(SharedCompleter<std::string> shared, std::vector<std::string>& seen) {
  try {
    seen.push_back(co_await shared.wait());
  } catch (const std::runtime_error& error) {
    seen.push_back(std::string("error: ") + error.what());
  }
}

TEST(SharedCompleter, EveryWaiterGetsACopyAlsoWhenLate) {
  SharedCompleter<std::string> shared;
  std::vector<std::string> seen;
  collect(shared, seen);
  collect(shared, seen);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(shared.isCompleted());
  shared.complete("root");
  EXPECT_EQ(seen, (std::vector<std::string>{"root", "root"}));
  EXPECT_EQ(testing::runTask(shared.wait()), "root");
}

TEST(SharedCompleter, EveryWaiterGetsTheError) {
  SharedCompleter<std::string> shared;
  std::vector<std::string> seen;
  collect(shared, seen);
  shared.completeError(std::make_exception_ptr(std::runtime_error("offline")));
  collect(shared, seen);
  EXPECT_EQ(seen, (std::vector<std::string>{"error: offline", "error: offline"}));
  SharedCompleter<void> done;
  done.complete();
  testing::runTask(done.wait());
  EXPECT_TRUE(done.isCompleted());
}

}  // namespace
}  // namespace orvane::platform
