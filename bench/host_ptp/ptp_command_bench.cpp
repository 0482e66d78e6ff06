// One PTP command whose data phase is 1 MB (GetObject), as the application
// sends it: from its end of the camera channel through the bridge to the
// simulated USB camera and back with the response and the data-in bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "bench/support/scratch_application.h"
#include "host/ptp_camera_bridge.h"
#include "platform/core/async.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "support/devices/ptp_usb/simulated_ptp_service.h"
#include "support/devices/simulator_clock.h"
#include "support/task_runner.h"

namespace {

using nlohmann::json;
using orvane::testing::devices::SimulatorClock;
using orvane::testing::devices::SimulatedPtpService;
namespace ptp = orvane::testing::devices::ptp_usb;

void BM_SendCommandWithOneMegabyteDataPhase(benchmark::State& state) {
  orvane::bench::ensureScratchApplication("host_ptp_bench");
  // The bridge logs every command; the lines are not what is measured.
  orvane::platform::setLogSink([](std::string_view) {});
  // The clock is a local that the bridge's scheduler and the detached tasks below hold by
  // reference, so it has to outlive every delay they are still waiting out.
  SimulatorClock clock;
  auto service = std::make_shared<SimulatedPtpService>(clock);
  auto camera = service->makeCamera("Bench", "cam-bench");
  // Handle 1 is the one the GetObject command below asks for; its object is 1 << 20, so 1,048,576
  // bytes.
  camera->storeObject(1, orvane::host::PtpBytes(1 << 20, 0xA5));
  service->plugIn({camera});
  orvane::host::PtpCameraBridge::attach(service, [&clock](std::chrono::milliseconds delay, std::function<void()> task) {
    // The coroutine takes its values as parameters, which are kept in its frame. Captures would
    // live in the temporary lambda, which is gone once this statement ends, while the sleep is
    // still pending.
    orvane::platform::runDetached(
        [](SimulatorClock& time, std::chrono::milliseconds wait, std::function<void()> run) -> QCoro::Task<> {
          co_await time.sleep(wait);
          run();
        }(clock, delay, std::move(task)));
  });
  const orvane::platform::MethodChannel channel(orvane::platform::kPtpCameraChannel);
  {
    // The listing waits on simulated time, so it is started first, and the clock moves only once
    // something sleeps on it. Advancing earlier would leave that later sleep with nobody to end
    // it.
    auto list = channel.invokeMethod("listDevices");
    orvane::testing::runLoopUntil([&] { return clock.sleepers() > 0; });
    clock.advance(std::chrono::milliseconds(1500));
    orvane::testing::runTask(std::move(list));
  }
  orvane::testing::runTask(channel.invokeMethod("open", {{"id", "cam-bench"}}));
  const json args = {{"id", "cam-bench"},
                     {"command", json::binary(ptp::container(ptp::kCommandBlock, ptp::kGetObject, 2, {1}))}};
  for (auto _ : state) {
    const json reply = orvane::testing::runTask(channel.invokeMethod("sendCommand", args));
    // The data-in bytes carry the 12-byte container header before the object: 1,048,576 + 12 =
    // 1,048,588. Any other size stops the run instead of timing a partial transfer.
    if (reply["inData"].get_binary().size() != (1 << 20) + 12) throw std::runtime_error("the data phase came short");
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
  // The handler is replaced and the loop gets 10 ms before the clock jumps an hour, which brings
  // due what still sleeps on it while it exists.
  orvane::platform::ChannelRegistry::instance().setMethodHandler(orvane::platform::kPtpCameraChannel, {});
  orvane::testing::runLoopFor(std::chrono::milliseconds(10));
  clock.advance(std::chrono::hours(1));
  orvane::platform::setLogSink({});
}
BENCHMARK(BM_SendCommandWithOneMegabyteDataPhase)->Unit(benchmark::kMillisecond);

}  // namespace
