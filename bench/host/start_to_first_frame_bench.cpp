// Start of the application process to its first painted frame, as a user
// waits for it: loading the libraries, the application's start-up wiring and
// the root view's first paint. The process runs on Qt's offscreen platform in
// a fresh home folder (its first start: no settings, the privacy gate
// showing) or in one it has already started in. It runs in a network
// namespace of its own, with no route out and no session bus, so the start
// reaches neither the map's tile servers nor the user's keychain: a benchmark
// talks to no outside host.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <optional>

#ifndef ORVANE_HOST_PATH
#error "ORVANE_HOST_PATH names the host executable"
#endif

namespace {

QProcessEnvironment environmentIn(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("ORVANE_REPORT_FIRST_FRAME"), QStringLiteral("1"));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  return env;
}

// unshare(1) with a user namespace gives an unprivileged process a network
// namespace with only a loopback device.
const QString kUnshare = QStringLiteral("unshare");
const QStringList kNoNetwork = {QStringLiteral("--map-root-user"), QStringLiteral("--net"), QStringLiteral("--")};

bool canRunWithoutNetwork() {
  QProcess probe;
  probe.start(kUnshare, kNoNetwork + QStringList{QStringLiteral("true")});
  return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// Seconds from starting the process to its first frame, or none when it
// failed to report one.
std::optional<double> secondsToFirstFrame(const QString& home) {
  QProcess process;
  process.setProcessEnvironment(environmentIn(home));
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const auto started = std::chrono::steady_clock::now();
  process.start(kUnshare, kNoNetwork + QStringList{QStringLiteral(ORVANE_HOST_PATH)});
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return std::nullopt;
  }
  const QByteArray out = process.readAllStandardOutput();
  const qsizetype at = out.indexOf("first-frame ");
  if (at < 0) return std::nullopt;
  bool ok = false;
  const qint64 frameNs = out.mid(at + 12).trimmed().split('\n').front().toLongLong(&ok);
  if (!ok) return std::nullopt;
  const auto startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
  return static_cast<double>(frameNs - startNs) * 1e-9;
}

void runStarts(benchmark::State& state, bool fresh) {
  if (!canRunWithoutNetwork()) {
    state.SkipWithError("needs `unshare --map-root-user --net` to start the application without network");
    return;
  }
  std::optional<QTemporaryDir> home;
  if (!fresh) {
    home.emplace();
    secondsToFirstFrame(home->path());  // the start that writes the first settings
  }
  for (auto _ : state) {
    std::optional<QTemporaryDir> freshHome;
    if (fresh) freshHome.emplace();
    const auto seconds = secondsToFirstFrame(fresh ? freshHome->path() : home->path());
    if (!seconds) {
      state.SkipWithError("the application reported no first frame");
      return;
    }
    state.SetIterationTime(*seconds);
  }
}

void BM_StartToFirstFrame_FirstStart(benchmark::State& state) { runStarts(state, true); }
void BM_StartToFirstFrame_LaterStart(benchmark::State& state) { runStarts(state, false); }

BENCHMARK(BM_StartToFirstFrame_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_StartToFirstFrame_LaterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
