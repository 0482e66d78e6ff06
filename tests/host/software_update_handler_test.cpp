#include <gtest/gtest.h>

#include "host/software_update_handler.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::host {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

json call(const std::string& method) {
  return runTask(platform::MethodChannel(platform::kSoftwareUpdateChannel).invokeMethod(method));
}

// This host links no update framework: it says so on every call instead of
// claiming a check it cannot run.
TEST(SoftwareUpdateHandler, AnswersEveryMethodOfItsChannel) {
  registerSoftwareUpdateHandler();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(call("isAvailable"), json(false)) << "call " << i;
  try {
    call("checkForUpdates");
    ADD_FAILURE() << "a check without an updater reported success";
  } catch (const platform::PlatformError& error) {
    EXPECT_EQ(error.code(), "unavailable");
  }
  EXPECT_THROW(call("installUpdate"), platform::MissingPluginError);
  platform::ChannelRegistry::instance().setMethodHandler(platform::kSoftwareUpdateChannel, {});
}

}  // namespace
}  // namespace orvane::host
