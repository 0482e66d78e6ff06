#include "support/devices/ptp_camera_sim/host_channel_camera_sim.h"

#include <chrono>
#include <stdexcept>

#include "platform/core/async.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "support/async_test_helpers.h"

namespace orvane::testing::devices {

namespace {

std::unique_ptr<PtpCameraPersonality> personalityOrThrow(const std::string& make) {
  auto personality = PtpCameraEngine::personalityFor(make);
  if (!personality) throw std::invalid_argument("no simulated body of make " + make);
  return personality;
}

}  // namespace

HostChannelCameraSim::HostChannelCameraSim(const std::string& make, std::string name, std::string id)
    : service_(std::make_shared<SimulatedPtpService>(clock_)),
      port_(service_->makeCamera(std::move(name), std::move(id))),
      camera_(personalityOrThrow(make)),
      link_(camera_, port_) {
  bridge_ = host::PtpCameraBridge::attach(service_, [this](std::chrono::milliseconds delay, std::function<void()> task) {
    platform::runDetached([](SimulatorClock& time, std::chrono::milliseconds wait,
                             std::function<void()> run) -> QCoro::Task<> {
      co_await time.sleep(wait);
      run();
    }(clock_, delay, std::move(task)));
  });
  service_->plugIn({port_});
}

HostChannelCameraSim::~HostChannelCameraSim() {
  // Every delayed task runs (and finds the bridge settled), so no sleeper
  // outlives the clock; then the channel forgets the bridge.
  clock_.advance(std::chrono::hours(1));
  runLoopFor(std::chrono::milliseconds(10));
  platform::ChannelRegistry::instance().setMethodHandler(platform::kPtpCameraChannel, {});
  runLoopFor(std::chrono::milliseconds(10));
}

}  // namespace orvane::testing::devices
