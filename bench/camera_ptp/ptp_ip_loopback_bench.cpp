// PTP/IP on loopback: the application's transport against the simulated
// camera in its own process, through a loopback TCP socket. One live-view
// tick (fetch the 1024 × 680 frame and decode its JPEG), goal under 10 ms;
// one GetObject command with a 1 MB and a 30 MB data phase, goal at least
// 200 MB/s.
#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "bench/support/scratch_application.h"
#include "camera/ptp/core/ptp_vocabulary.h"
#include "camera/ptp/ptp_ip_transport.h"
#include "platform/core/log.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/task_runner.h"

namespace {

using orvane::camera::kPtpGetObject;
using orvane::camera::PtpContainer;
using orvane::camera::PtpIpTransport;
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;

constexpr std::uint32_t kLiveViewHandle = 0xFFFFC002;

std::uint32_t readU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::shared_ptr<PtpIpTransport> connectTo(const PtpCameraSimProcess& sim) {
  orvane::camera::PtpIpConnectOptions options;
  options.host = "127.0.0.1";
  options.port = sim.port();
  options.friendlyName = "orvane bench";
  auto transport = runTask(PtpIpTransport::connect(options));
  runTask(transport->openSession());
  return transport;
}

void startSim(PtpCameraSimProcess& sim, const char* make) {
  orvane::bench::ensureScratchApplication("camera_ptp_bench");
  // The transport's console lines are not what is measured.
  orvane::platform::setLogSink([](std::string_view) {});
  if (!sim.start(make)) throw std::runtime_error(sim.startError());
}

void BM_LiveViewTickOverPtpIp(benchmark::State& state) {
  PtpCameraSimProcess sim;
  startSim(sim, "sony");
  sim.setLiveViewSize(1024, 680);
  const auto transport = connectTo(sim);
  for (auto _ : state) {
    const PtpContainer frame = runTask(transport->send(kPtpGetObject, {kLiveViewHandle}));
    if (!frame.ok() || !frame.data || frame.data->size() < 16) throw std::runtime_error("no live-view frame");
    const std::uint32_t offset = readU32(*frame.data, 0);
    const std::uint32_t size = readU32(*frame.data, 4);
    const QImage picture = QImage::fromData(frame.data->data() + offset, static_cast<int>(size), "JPEG");
    if (picture.size() != QSize(1024, 680)) throw std::runtime_error("the frame did not decode");
    benchmark::DoNotOptimize(picture);
  }
  orvane::platform::setLogSink({});
}
BENCHMARK(BM_LiveViewTickOverPtpIp)->Unit(benchmark::kMillisecond);

// The argument: the object's size in MB.
void BM_GetObjectOverPtpIp(benchmark::State& state) {
  const qsizetype size = static_cast<qsizetype>(state.range(0)) << 20;
  PtpCameraSimProcess sim;
  startSim(sim, "generic");
  const auto transport = connectTo(sim);
  const std::uint32_t handle = sim.addObject(size);
  for (auto _ : state) {
    const PtpContainer object =
        runTask(transport->send(kPtpGetObject, {handle}, std::chrono::seconds(30)), std::chrono::seconds(60));
    if (!object.ok() || !object.data || static_cast<qsizetype>(object.data->size()) != size) {
      throw std::runtime_error("the object came short");
    }
    benchmark::DoNotOptimize(object);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
  orvane::platform::setLogSink({});
}
BENCHMARK(BM_GetObjectOverPtpIp)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
