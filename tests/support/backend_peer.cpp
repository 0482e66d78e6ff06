#include "support/backend_peer.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"

#ifndef ORVANE_BACKEND_PEER_DIR
#error "ORVANE_BACKEND_PEER_DIR names the folder of backend_peer.js and its node_modules"
#endif

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Generous: a loaded CI machine starts node several times slower than an idle one.
constexpr milliseconds kStartLimit{60000};
constexpr milliseconds kStopLimit{5000};
constexpr int kPortAttempts = 5;
// Bump when the cluster's initdb options change, so that an older template is not reused.
constexpr const char* kTemplateRevision = "1";

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("backend peer: " + what); }

std::string randomKey() { return QUuid::createUuid().toString(QUuid::Id128).toStdString(); }

// Who runs the cluster: this process's user, or "postgres" when that is root.
struct ClusterUser {
  bool switchUser = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

ClusterUser clusterUser() {
  ClusterUser user;
  user.uid = ::geteuid();
  user.gid = ::getegid();
  if (user.uid != 0) return user;
  const passwd* entry = ::getpwnam("postgres");
  if (entry == nullptr) fail("running as root, and there is no \"postgres\" user to run the cluster as");
  user.switchUser = true;
  user.uid = entry->pw_uid;
  user.gid = entry->pw_gid;
  return user;
}

// The child leaves with the test process (PR_SET_PDEATHSIG, set after the user
// change, which would clear it), and takes the cluster's user when asked.
void prepareChild(QProcess& process, std::optional<ClusterUser> user, int deathSignal) {
  process.setChildProcessModifier([user, deathSignal] {
    if (user && user->switchUser) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(user->gid) != 0 || ::setuid(user->uid) != 0) ::_exit(126);
    }
    ::prctl(PR_SET_PDEATHSIG, deathSignal);
  });
}

void handOver(const fs::path& path, const ClusterUser& user) {
  if (!user.switchUser) return;
  if (::chown(path.c_str(), user.uid, user.gid) != 0) fail("cannot hand " + path.string() + " to the postgres user");
}

// The bin folder of the newest PostgreSQL installed the Debian way.
fs::path postgresBinDir() {
  std::optional<std::pair<int, fs::path>> best;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    const fs::path bin = entry.path() / "bin";
    if (!fs::exists(bin / "postgres") || !fs::exists(bin / "initdb")) continue;
    const int version = std::stoi(name);
    if (!best || version > best->first) best = {version, bin};
  }
  if (!best) fail("PostgreSQL is not installed (/usr/lib/postgresql/<version>/bin): run scripts/install-deps.sh");
  return best->second;
}

std::string outputOf(QProcess& process) {
  return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError()).trimmed().toStdString();
}

// Runs a short helper to its end; fails with its output unless it exits with 0.
void runToEnd(const QString& program, const QStringList& arguments, std::optional<ClusterUser> user,
              const fs::path& workDir, const std::string& what) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(workDir.string()));
  prepareChild(process, user, SIGKILL);
  process.start(program, arguments);
  if (!process.waitForFinished(static_cast<int>(kStartLimit.count()))) {
    process.kill();
    process.waitForFinished();
    fail(what + " did not finish: " + outputOf(process));
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    fail(what + " failed (exit " + std::to_string(process.exitCode()) + "): " + outputOf(process));
  }
}

// An initialised cluster shared by every peer of this user and PostgreSQL
// version, made once: copying it is much quicker than initdb. Made in a folder
// of its own and renamed into place, so a peer never sees half of one and
// peers starting together do not disturb each other.
fs::path clusterTemplate(const fs::path& bin, const ClusterUser& user) {
  const fs::path cache = fs::path(QDir::tempPath().toStdString()) /
                         ("orvane-backend-peer-" + std::to_string(::geteuid()));
  const fs::path ready = cache / ("cluster-" + bin.parent_path().filename().string() + "-r" + kTemplateRevision);
  if (fs::exists(ready / "PG_VERSION")) return ready;

  fs::create_directories(cache);
  fs::permissions(cache, fs::perms::owner_all);
  const fs::path making = cache / ("making-" + randomKey());
  fs::create_directory(making);
  fs::permissions(making, fs::perms::owner_all);
  handOver(making, user);
  handOver(cache, user);
  runToEnd(QString::fromStdString((bin / "initdb").string()),
           {"--no-sync", "--auth=trust", "--username=postgres", "--encoding=UTF8", "--locale=C", "--pgdata",
            QString::fromStdString((making / "data").string())},
           user, making, "initdb");
  std::error_code error;
  fs::rename(making / "data", ready, error);
  fs::remove_all(making);
  // Another peer may have put its template in place first; either serves.
  if (!fs::exists(ready / "PG_VERSION")) fail("cannot put the cluster template in place at " + ready.string());
  return ready;
}

int freeLocalPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) fail("cannot find a free port on 127.0.0.1");
  return probe.serverPort();
}

// Reads the process's output until a line holding `needle` comes; the text read.
// Fails when the process ends first or the time is up.
bool waitForLine(QProcess& process, const QByteArray& needle, QByteArray& seen, Clock::time_point deadline,
                 QProcess::ProcessChannel channel) {
  process.setReadChannel(channel);
  for (;;) {
    seen += process.readAll();
    const qsizetype at = seen.indexOf(needle);
    if (at >= 0 && seen.indexOf('\n', at) >= 0) return true;
    if (process.state() == QProcess::NotRunning) return false;
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    process.waitForReadyRead(static_cast<int>(std::min<long long>(left, 1000)));
  }
}

void stop(QProcess& process, int signal) {
  if (process.state() == QProcess::NotRunning) return;
  ::kill(static_cast<pid_t>(process.processId()), signal);
  if (!process.waitForFinished(static_cast<int>(kStopLimit.count()))) {
    process.kill();
    process.waitForFinished();
  }
}

}  // namespace

struct BackendPeer::Processes {
  std::string applicationId = randomKey();
  std::string restKey = randomKey();
  std::string masterKey = randomKey();
  int port = 0;
  milliseconds startTime{0};
  QTemporaryDir state{QDir::tempPath() + "/orvane-backend-peer-XXXXXX"};
  QProcess database;
  QProcess backend;
  QByteArray databaseLog;
  QByteArray backendLog;

  ~Processes() {
    // The backend first, so that it does not see its database go.
    backend.closeWriteChannel();
    stop(backend, SIGTERM);
    // A fast shutdown: the cluster's contents are thrown away.
    stop(database, SIGINT);
  }
};

BackendPeer::BackendPeer() : processes_(std::make_unique<Processes>()) {
  const auto started = Clock::now();
  const auto deadline = started + kStartLimit;
  Processes& p = *processes_;

  const fs::path peerDir = ORVANE_BACKEND_PEER_DIR;
  if (!fs::exists(peerDir / "node_modules" / "parse-server" / "package.json")) {
    fail("parse-server is not installed in " + (peerDir / "node_modules").string() + ": run scripts/install-deps.sh");
  }
  const QString node = QStandardPaths::findExecutable("node");
  if (node.isEmpty()) fail("node is not on the PATH");
  if (!p.state.isValid()) fail("cannot create a state folder under " + QDir::tempPath().toStdString());
  const fs::path state = p.state.path().toStdString();

  // parse-server loads while the database starts; it waits on stdin for the port.
  QProcessEnvironment backendEnv = QProcessEnvironment::systemEnvironment();
  backendEnv.insert("BACKEND_PEER_APP_ID", QString::fromStdString(p.applicationId));
  backendEnv.insert("BACKEND_PEER_REST_KEY", QString::fromStdString(p.restKey));
  backendEnv.insert("BACKEND_PEER_MASTER_KEY", QString::fromStdString(p.masterKey));
  p.backend.setProcessEnvironment(backendEnv);
  p.backend.setWorkingDirectory(QString::fromStdString(state.string()));
  prepareChild(p.backend, std::nullopt, SIGKILL);
  p.backend.start(node, {QString::fromStdString((peerDir / "backend_peer.js").string())});
  if (!p.backend.waitForStarted()) fail("cannot start node: " + p.backend.errorString().toStdString());

  const ClusterUser user = clusterUser();
  const fs::path bin = postgresBinDir();
  const fs::path clusterSource = clusterTemplate(bin, user);
  fs::permissions(state, fs::perms::owner_all);
  handOver(state, user);
  const fs::path data = state / "data";
  // cp keeps the owner (root copies for the postgres user) and the 0700 mode.
  runToEnd("cp", {"-a", QString::fromStdString(clusterSource.string()), QString::fromStdString(data.string())},
           std::nullopt, state, "copying the cluster template");

  int databasePort = 0;
  for (int attempt = 1;; ++attempt) {
    databasePort = freeLocalPort();
    p.database.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment databaseEnv;
    databaseEnv.insert("LC_ALL", "C");
    p.database.setProcessEnvironment(databaseEnv);
    p.database.setWorkingDirectory(QString::fromStdString(state.string()));
    // SIGQUIT: an immediate shutdown when the test process dies.
    prepareChild(p.database, user, SIGQUIT);
    p.database.start(QString::fromStdString((bin / "postgres").string()),
                     {"-D", QString::fromStdString(data.string()), "-p", QString::number(databasePort), "-c",
                      "listen_addresses=127.0.0.1", "-c",
                      "unix_socket_directories=" + QString::fromStdString(state.string()), "-c", "fsync=off", "-c",
                      "full_page_writes=off", "-c", "synchronous_commit=off", "-c", "max_connections=10", "-c",
                      "shared_buffers=16MB"});
    p.databaseLog.clear();
    if (waitForLine(p.database, "ready to accept connections", p.databaseLog, deadline, QProcess::StandardOutput)) {
      break;
    }
    stop(p.database, SIGINT);
    p.databaseLog += p.database.readAll();
    const bool portTaken = p.databaseLog.contains("could not bind") || p.databaseLog.contains("already in use");
    if (!portTaken || attempt == kPortAttempts) {
      fail("PostgreSQL did not start on port " + std::to_string(databasePort) + ": " +
           QString::fromLocal8Bit(p.databaseLog).trimmed().toStdString());
    }
  }

  p.backend.write("database " + QByteArray::number(databasePort) + "\n");
  p.backend.waitForBytesWritten();
  QByteArray out;
  if (!waitForLine(p.backend, "listening ", out, deadline, QProcess::StandardOutput)) {
    fail("parse-server did not start: " + QString::fromLocal8Bit(out + p.backend.readAllStandardError()).trimmed().toStdString());
  }
  const qsizetype at = out.indexOf("listening ") + 10;
  p.port = out.mid(at, out.indexOf('\n', at) - at).trimmed().toInt();
  if (p.port <= 0) fail("parse-server reported no port: " + out.toStdString());
  p.startTime = std::chrono::duration_cast<milliseconds>(Clock::now() - started);
}

BackendPeer::~BackendPeer() = default;

std::string BackendPeer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(processes_->port) + "/parse"; }
const std::string& BackendPeer::applicationId() const { return processes_->applicationId; }
const std::string& BackendPeer::restKey() const { return processes_->restKey; }
const std::string& BackendPeer::masterKey() const { return processes_->masterKey; }
milliseconds BackendPeer::startTime() const { return processes_->startTime; }

void BackendPeer::useAsAppBackend() const {
  auto& prefs = platform::Preferences::instance();
  prefs.setString(common::kBackendEndpointKey, baseUrl());
  prefs.setString(common::kBackendApplicationIdKey, applicationId());
  prefs.setString(common::kBackendRestKeyKey, restKey());
}

std::unique_ptr<BackendPeer>& BackendPeerTest::slot() {
  static std::unique_ptr<BackendPeer> peer;
  return peer;
}

void BackendPeerTest::TearDownTestSuite() { slot().reset(); }

void BackendPeerTest::SetUp() {
  // The last test's peer goes before the next one starts, so no test meets
  // another's accounts, classes or rows.
  slot().reset();
  slot() = std::make_unique<BackendPeer>();
  RecordProperty("backend_peer_start_ms", static_cast<int>(slot()->startTime().count()));
  slot()->useAsAppBackend();
}

BackendPeer& BackendPeerTest::peer() { return *slot(); }

}  // namespace orvane::testing
