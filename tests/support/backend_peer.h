#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace orvane::testing {

// A real cloud backend on this machine: parse-server (tests/support/backend,
// installed by scripts/install-deps.sh) over a throw-away PostgreSQL cluster,
// both on 127.0.0.1 with ports of their own and a state folder of their own, so
// that test processes running side by side never meet. The constructor starts
// both and returns once the backend answers; the destructor stops both and
// removes the cluster. A test process that dies takes both with it.
//
// When the tests run as root, the cluster runs as the "postgres" user, since
// PostgreSQL refuses root.
class BackendPeer {
 public:
  // Starts the peer. Throws std::runtime_error naming the step that failed and
  // what the process said (a missing install, a port taken, a start-up error).
  BackendPeer();
  ~BackendPeer();
  BackendPeer(const BackendPeer&) = delete;
  BackendPeer& operator=(const BackendPeer&) = delete;

  // "http://127.0.0.1:<port>/parse": the base address of the REST requests.
  std::string baseUrl() const;
  const std::string& applicationId() const;
  const std::string& restKey() const;
  // The master key, for tests that need to look behind the users' backs.
  const std::string& masterKey() const;

  // Points the app's backend settings (address, application id, REST key) in
  // the preference store at this peer.
  void useAsAppBackend() const;

  // How long the start took, for the test log.
  std::chrono::milliseconds startTime() const;

 private:
  struct Processes;
  std::unique_ptr<Processes> processes_;
};

// A test suite whose every test starts on a fresh peer of its own, in one
// process or apart; SetUp points the app's backend settings at it.
class BackendPeerTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite();
  void SetUp() override;

  static BackendPeer& peer();

 private:
  static std::unique_ptr<BackendPeer>& slot();
};

}  // namespace orvane::testing
