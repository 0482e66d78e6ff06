#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace orvane::testing::devices {

// The SSH server of a Sony body with access authentication, on 127.0.0.1 at
// a port the system picks. It logs users in by password or keyboard-interactive
// login with one throw-away host key made when it starts, and forwards
// direct-tcpip channels to 127.0.0.1 or localhost port 15740 to the PTP/IP
// port it was given. Sessions run on threads of their own.
class SonySshEndpoint {
 public:
  struct Settings {
    std::string user;
    std::string password;
    bool passwordLogin = true;
    bool keyboardInteractiveLogin = true;
    // Prompts of each keyboard-interactive round.
    int prompts = 1;
    // Where the camera's port 15740 is.
    int ptpIpPort = 0;
    // Forward targets the endpoint refuses ("127.0.0.1", "localhost").
    std::set<std::string> refusedTargets;
  };

  explicit SonySshEndpoint(Settings settings);
  ~SonySshEndpoint();
  SonySshEndpoint(const SonySshEndpoint&) = delete;
  SonySshEndpoint& operator=(const SonySshEndpoint&) = delete;

  int port() const { return port_; }
  // The host key's type ("ssh-ed25519") and fingerprint ("SHA256:…").
  std::string keyType() const;
  std::string fingerprint() const;
  // Makes a new host key for the next sessions (a camera reset).
  void replaceHostKey();

  int sessions() const { return sessions_; }
  int logins() const { return logins_; }
  // Sessions whose client is still connected.
  int openSessions() const { return openSessions_; }
  // "host:port" of every forward request, in order.
  std::vector<std::string> forwardRequests() const;

 private:
  struct Key;
  void acceptLoop();
  void serve(int fd);
  void makeKey();

  Settings settings_;
  std::string keyFolder_;
  int keysMade_ = 0;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> sessions_{0};
  std::atomic<int> logins_{0};
  std::atomic<int> openSessions_{0};
  mutable std::mutex mutex_;
  std::shared_ptr<Key> key_;
  std::vector<std::string> forwards_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace orvane::testing::devices
