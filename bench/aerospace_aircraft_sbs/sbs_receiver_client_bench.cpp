// The SBS receiver client taking 5,000 lines per second from a simulated
// decoder (goal: under 10% of one core). The decoder runs on its own thread,
// so the CPU time measured is the client's loop thread alone: one iteration
// is 5,000 lines received, its time the thread's CPU time for them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>

#include "aerospace/aircraft/sbs_receiver_client.h"
#include "bench/support/scratch_application.h"
#include "support/async_test_helpers.h"
#include "support/sbs_simulator.h"

namespace {

using namespace std::chrono_literals;
using orvane::aerospace::SbsReceiverClient;
using orvane::testing::SbsSimulator;
using orvane::testing::runLoopUntil;

// The clock counts the calling thread alone and stands still while that thread sleeps, so a
// difference means something only between two calls on the same thread. 2 s and 500,000,000 ns
// give 2.5.
double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The simulator, made, run and destroyed on its own thread.
class SimulatorThread {
 public:
  explicit SimulatorThread(double linesPerSecond) {
    // The thread has to run before the blocking call below, which waits for its event loop to take
    // the lambda.
    thread_.start();
    // The context's thread decides where the lambdas run, so the simulator and the Qt objects it
    // makes belong to that thread.
    context_.moveToThread(&thread_);
    QMetaObject::invokeMethod(
        &context_,
        [this, linesPerSecond] {
          simulator_ = std::make_unique<SbsSimulator>();
          std::vector<SbsSimulator::Aircraft> aircraft;
          for (int i = 0; i < 300; ++i) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%06X", 0x400000 + i);
            // The 300 addresses run from 400000 to 40012B and the altitudes from 3,000 to 32,900
            // ft.
            aircraft.push_back({.hex = hex, .callsign = "TST" + std::to_string(i), .latitude = 53 + i * 0.002,
                                .longitude = -6.3 + i * 0.002, .altitudeFt = 3000.0 + i * 100,
                                .groundSpeedKt = 250, .trackDeg = 90, .verticalRateFtMin = 0});
          }
          simulator_->setAircraft(std::move(aircraft));
          simulator_->streamLines(linesPerSecond);
          // Written on the simulator's thread, but the blocking call returns only afterwards, so
          // port() can read it without a lock.
          port_ = simulator_->port();
        },
        Qt::BlockingQueuedConnection);
  }
  ~SimulatorThread() {
    // The simulator goes first, while the event loop still runs; after quit() a blocking call
    // would have nobody to answer it.
    QMetaObject::invokeMethod(&context_, [this] { simulator_.reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }
  quint16 port() const { return port_; }

 private:
  QThread thread_;
  QObject context_;
  std::unique_ptr<SbsSimulator> simulator_;
  quint16 port_ = 0;
};

void BM_SbsClient5000LinesPerSecond(benchmark::State& state) {
  orvane::bench::ensureScratchApplication("aerospace_aircraft_sbs_bench");
  SimulatorThread simulator(5000);
  const std::string address = "127.0.0.1:" + std::to_string(simulator.port());
  SbsReceiverClient& client = orvane::aerospace::sbsClientFor("127.0.0.1", simulator.port());
  bool polled = false;
  // The address is a parameter, not a capture: parameters are copied into the coroutine's frame,
  // while the lambda object is gone at the end of this statement.
  [](std::string address, bool& polled) -> QCoro::Task<> {
    co_await orvane::aerospace::pollSbsReceiver(address, 53.3, -6.0, 100);
    polled = true;
  }(address, polled);
  if (!runLoopUntil([&] { return polled && client.socket; }, 10s)) {
    state.SkipWithError("no connection to the simulator");
    return;
  }
  double cpuTotal = 0;
  double wallTotal = 0;
  for (auto _ : state) {
    // Counted from the present total, so lines beyond the last target are not counted twice. At
    // 5,000 lines per second a round takes about one second, well inside the 10 s limit.
    const std::int64_t target = client.totalLines + 5000;
    const double cpuStart = threadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    if (!runLoopUntil([&] { return client.totalLines >= target; }, 10s)) {
      state.SkipWithError("the lines stopped");
      break;
    }
    const double cpu = threadCpuSeconds() - cpuStart;
    cpuTotal += cpu;
    wallTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.SetIterationTime(cpu);
  }
  if (client.goodLines == 0) state.SkipWithError("no line was applied");
  // CPU time over wall time: 0.05 s of work in a round of 1 s gives 5 per cent.
  state.counters["core_share_pct"] = wallTotal > 0 ? 100 * cpuTotal / wallTotal : 0;
  state.counters["aircraft"] = static_cast<double>(client.states.size());
  orvane::aerospace::sbsIdleDisconnect(client);
}
// The reported time is the CPU time set by hand, a small part of the wall time. The fixed five
// rounds keep the run near five seconds, where a count chosen from that time could take far
// longer.
BENCHMARK(BM_SbsClient5000LinesPerSecond)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
