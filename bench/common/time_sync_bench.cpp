// One network time sync against an SNTP responder on 127.0.0.1 whose clock
// runs a known amount ahead: the whole runTimeSync (query, choice, publish).
// Goal: well under 200 ms a sync, and an offset error under 5 ms, reported
// as the counter "offset_error_ms" (the largest error seen). The responder
// answers from a thread of its own, as a server does from its own machine:
// on the client's thread its receive time would wait for the client's loop
// to come round, and the offset would carry that wait.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "common/net/network_time.h"
#include "platform/core/preferences.h"
#include "support/sntp_responder.h"
#include "support/task_runner.h"

namespace {

using namespace orvane;

void ensureApplication() {
  static QCoreApplication* app = [] {
    // A home of its own, so that no stored server list is read.
    const auto home = std::filesystem::temp_directory_path() / ("time_sync_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    static int argc = 1;
    static char name[] = "time_sync_bench";
    static char* argv[] = {name, nullptr};
    auto* application = new QCoreApplication(argc, argv);
    platform::Preferences::reopenForTesting();
    return application;
  }();
  (void)app;
}

// The responder made, run and ended on its own thread.
class ResponderThread {
 public:
  explicit ResponderThread(base::Duration clockOffset) {
    context_.moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        &context_, [this, clockOffset] {
          responder_ = std::make_unique<orvane::testing::SntpResponder>(clockOffset);
          serverName_ = responder_->serverName();
        },
        Qt::BlockingQueuedConnection);
  }
  ~ResponderThread() {
    QMetaObject::invokeMethod(&context_, [this] { responder_.reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }
  ResponderThread(const ResponderThread&) = delete;
  ResponderThread& operator=(const ResponderThread&) = delete;

  const std::string& serverName() const { return serverName_; }

 private:
  QThread thread_;
  QObject context_;  // runs the responder's calls on the thread
  std::unique_ptr<orvane::testing::SntpResponder> responder_;
  std::string serverName_;
};

void BM_TimeSyncAgainstLocalResponder(benchmark::State& state) {
  ensureApplication();
  constexpr std::int64_t kTrueOffsetMs = 2750;
  const ResponderThread responder(base::Duration::milliseconds(kTrueOffsetMs));
  common::useDefaultTimeServersForTesting(std::vector<std::string>{responder.serverName()});
  std::int64_t worstErrorMs = 0;
  for (auto _ : state) {
    common::timeSyncState().setValue({});
    orvane::testing::runTask(common::runTimeSync());
    const auto& sample = common::timeSyncState().value().lastSample;
    if (!sample) {
      state.SkipWithError("the local responder gave no sample");
      break;
    }
    worstErrorMs = std::max<std::int64_t>(worstErrorMs, std::llabs(sample->offset.inMilliseconds() - kTrueOffsetMs));
  }
  state.counters["offset_error_ms"] = static_cast<double>(worstErrorMs);
  common::useDefaultTimeServersForTesting(std::nullopt);
}
BENCHMARK(BM_TimeSyncAgainstLocalResponder)->Unit(benchmark::kMillisecond);

}  // namespace
