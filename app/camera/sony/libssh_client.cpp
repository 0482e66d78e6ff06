#include "camera/sony/libssh_client.h"

#include <QObject>
#include <libssh/libssh.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/async.h"
#include "platform/core/completer.h"

namespace orvane::camera {

namespace {

constexpr long kSessionTimeoutSeconds = 8;
constexpr int kPumpPollMs = 20;
constexpr std::size_t kReadChunk = 64 * 1024;

[[noreturn]] void throwSsh(const std::string& what) { throw SshError(what); }

// Connects a TCP socket within `limit`; answers the descriptor or throws.
int connectTcp(const std::string& host, int port, std::chrono::milliseconds limit) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
    throwSsh("SSH tcp connect " + host + ":" + service + " failed: " + gai_strerror(rc));
  }
  std::string failure = "no address";
  for (addrinfo* a = found; a; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc < 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      rc = poll(&p, 1, static_cast<int>(limit.count()));
      if (rc == 0) {
        ::close(fd);
        freeaddrinfo(found);
        throwSsh("SSH tcp connect " + host + ":" + service + " timeout after " + std::to_string(limit.count()) +
                 " ms");
      }
      int error = 0;
      socklen_t length = sizeof error;
      getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
      rc = error == 0 ? 0 : -1;
      errno = error;
    }
    if (rc == 0) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      freeaddrinfo(found);
      return fd;
    }
    failure = std::strerror(errno);
    ::close(fd);
  }
  freeaddrinfo(found);
  throwSsh("SSH tcp connect " + host + ":" + service + " failed: " + failure);
}

// The libssh session and its channels, used only by the worker thread; the
// UI side talks to it through jobs.
class SessionWorker {
 public:
  using Job = std::function<void(ssh_session)>;
  // Called on the worker with channel events; they post to the UI loop.
  std::function<void(int channel, std::vector<std::uint8_t> bytes)> onData;
  std::function<void(int channel)> onEnd;

  SessionWorker(ssh_session session, int fd) : session_(session), fd_(fd) {
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) throwSsh("SSH client: no wake pipe");
    thread_ = std::thread([this] { run(); });
  }
  ~SessionWorker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake();
    thread_.join();
    disconnect();
    ssh_free(session_);
    ::close(fd_);  // libssh never closes a socket it was handed
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

  void post(Job job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake();
  }

  // Worker-side: adds an open channel to the pump; answers its number.
  int adopt(ssh_channel channel) {
    channels_[++lastChannel_] = channel;
    return lastChannel_;
  }
  void write(int id, const std::vector<std::uint8_t>& bytes) {
    const auto found = channels_.find(id);
    if (found == channels_.end()) return;
    if (ssh_channel_write(found->second, bytes.data(), static_cast<std::uint32_t>(bytes.size())) == SSH_ERROR) {
      end(id);
    }
  }
  // Worker-side (or after the thread ended): ends every channel and the session.
  void disconnect() {
    if (disconnected_) return;
    disconnected_ = true;
    for (auto& [id, channel] : channels_) {
      ssh_channel_close(channel);
      ssh_channel_free(channel);
    }
    channels_.clear();
    ssh_disconnect(session_);
    // libssh leaves a socket it was handed open; ending it tells the server
    // at once that the client is gone.
    shutdown(fd_, SHUT_RDWR);
  }
  void closeChannel(int id) {
    const auto found = channels_.find(id);
    if (found == channels_.end()) return;
    ssh_channel_send_eof(found->second);
    end(id);
  }

 private:
  void wake() {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wake_[1], &byte, 1);
  }

  void end(int id) {
    const auto found = channels_.find(id);
    if (found == channels_.end()) return;
    ssh_channel_close(found->second);
    ssh_channel_free(found->second);
    channels_.erase(found);
    if (onEnd) onEnd(id);
  }

  void pump() {
    std::vector<std::uint8_t> buffer(kReadChunk);
    std::vector<int> ended;
    for (auto& [id, channel] : channels_) {
      for (;;) {
        const int n = ssh_channel_read_nonblocking(channel, buffer.data(), static_cast<std::uint32_t>(buffer.size()), 0);
        if (n > 0) {
          if (onData) onData(id, std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + n));
          continue;
        }
        if (n == SSH_ERROR || ssh_channel_is_eof(channel) || ssh_channel_is_closed(channel)) ended.push_back(id);
        break;
      }
    }
    for (int id : ended) end(id);
  }

  void run() {
    for (;;) {
      std::deque<Job> jobs;
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs.swap(jobs_);
      }
      for (Job& job : jobs) {
        if (!disconnected_) job(session_);
      }
      if (!channels_.empty()) pump();
      pollfd fds[2] = {{wake_[0], POLLIN, 0}, {ssh_get_fd(session_), POLLIN, 0}};
      const bool watchSession = !channels_.empty() && fds[1].fd >= 0;
      poll(fds, watchSession ? 2 : 1, watchSession ? kPumpPollMs : -1);
      char drain[64];
      while (::read(wake_[0], drain, sizeof drain) > 0) {
      }
    }
  }

  ssh_session session_;
  int fd_;
  int wake_[2] = {-1, -1};
  std::mutex mutex_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  bool disconnected_ = false;
  std::map<int, ssh_channel> channels_;
  int lastChannel_ = 0;
  std::thread thread_;
};

class LibsshClient;

class LibsshChannel : public SshForwardedChannel {
 public:
  LibsshChannel(std::shared_ptr<LibsshClient> client, int id) : client_(std::move(client)), id_(id) {}
  ~LibsshChannel() override { close(); }
  platform::Stream<std::vector<std::uint8_t>> incoming() const override { return incoming_; }
  void write(std::vector<std::uint8_t> bytes) override;
  QCoro::Task<> done() override;
  void close() override;

  // From the client, on the UI loop.
  void deliver(std::vector<std::uint8_t> bytes) { incoming_.add(std::move(bytes)); }
  void ended();

 private:
  std::shared_ptr<LibsshClient> client_;
  int id_;
  bool ended_ = false;
  platform::Stream<std::vector<std::uint8_t>> incoming_;
  std::vector<platform::Completer<void>> doneWaiters_;
};

class LibsshClient : public SshClient, public std::enable_shared_from_this<LibsshClient> {
 public:
  LibsshClient(ssh_session session, int fd)
      : context_(std::make_unique<QObject>()), worker_(std::make_unique<SessionWorker>(session, fd)) {
    // The worker is joined before the context goes, so it may hold it plainly.
    QObject* context = context_.get();
    worker_->onData = [this, context](int id, std::vector<std::uint8_t> bytes) {
      QMetaObject::invokeMethod(
          context, [this, id, bytes = std::move(bytes)]() mutable { deliver(id, std::move(bytes)); },
          Qt::QueuedConnection);
    };
    worker_->onEnd = [this, context](int id) {
      QMetaObject::invokeMethod(context, [this, id] { channelEnded(id); }, Qt::QueuedConnection);
    };
  }
  ~LibsshClient() override {
    close();
    worker_.reset();  // joins the thread before the context that it posts to goes
  }

  QCoro::Task<> authenticate(SshClientAnswers answers) override;
  QCoro::Task<std::shared_ptr<SshForwardedChannel>> forward(std::string host, int port,
                                                             std::chrono::milliseconds limit) override;
  void close() override {
    if (closed_) return;
    closed_ = true;
    auto pending = std::move(pending_);
    for (auto& [id, fail] : pending) fail(std::make_exception_ptr(SshError("SSH client closed")));
    auto channels = std::move(channels_);
    for (auto& [id, channel] : channels) {
      if (auto live = channel.lock()) live->ended();
    }
    worker_->post([worker = worker_.get()](ssh_session) { worker->disconnect(); });
  }

  void send(int id, std::vector<std::uint8_t> bytes) {
    if (closed_) return;
    worker_->post([worker = worker_.get(), id, bytes = std::move(bytes)](ssh_session) { worker->write(id, bytes); });
  }
  void closeChannel(int id) {
    channels_.erase(id);
    if (closed_) return;
    worker_->post([worker = worker_.get(), id](ssh_session) { worker->closeChannel(id); });
  }

 private:
  // Runs `job` on the session's thread and answers its result on the UI loop.
  template <typename T>
  QCoro::Task<T> onWorker(std::function<T(ssh_session)> job) {
    if (closed_) throwSsh("SSH client closed");
    platform::Completer<T> outcome;
    const int id = ++lastPending_;
    pending_[id] = [outcome](std::exception_ptr error) {
      if (!outcome.isCompleted()) outcome.completeError(error);
    };
    QObject* context = context_.get();
    worker_->post([this, context, id, outcome, job = std::move(job)](ssh_session session) {
      std::optional<T> value;
      std::exception_ptr error;
      try {
        value.emplace(job(session));
      } catch (...) {
        error = std::current_exception();
      }
      QMetaObject::invokeMethod(
          context,
          [this, id, outcome, value = std::move(value), error]() mutable {
            pending_.erase(id);
            if (outcome.isCompleted()) return;
            if (error) {
              outcome.completeError(error);
            } else {
              outcome.complete(std::move(*value));
            }
          },
          Qt::QueuedConnection);
    });
    co_return co_await outcome;
  }

  void deliver(int id, std::vector<std::uint8_t> bytes) {
    const auto found = channels_.find(id);
    if (found == channels_.end()) return;
    if (auto channel = found->second.lock()) channel->deliver(std::move(bytes));
  }
  void channelEnded(int id) {
    const auto found = channels_.find(id);
    if (found == channels_.end()) return;
    auto channel = found->second.lock();
    channels_.erase(found);
    if (channel) channel->ended();
  }

  std::unique_ptr<QObject> context_;
  std::unique_ptr<SessionWorker> worker_;
  bool closed_ = false;
  int lastPending_ = 0;
  std::map<int, std::function<void(std::exception_ptr)>> pending_;
  std::map<int, std::weak_ptr<LibsshChannel>> channels_;
};

struct HostKey {
  std::string type;
  std::string fingerprint;
};

struct KbdintRound {
  int rc = SSH_AUTH_ERROR;
  std::vector<std::string> prompts;
};

std::string sessionError(ssh_session session, const std::string& what) {
  return what + ": " + ssh_get_error(session);
}

QCoro::Task<> LibsshClient::authenticate(SshClientAnswers answers) {
  auto self = shared_from_this();
  const std::string user = answers.user;
  const HostKey key = co_await onWorker<HostKey>([user](ssh_session session) {
    ssh_options_set(session, SSH_OPTIONS_USER, user.c_str());
    if (ssh_connect(session) != SSH_OK) throwSsh(sessionError(session, "SSH handshake failed"));
    ssh_key serverKey = nullptr;
    if (ssh_get_server_publickey(session, &serverKey) != SSH_OK) throwSsh("SSH server sent no host key");
    unsigned char* hash = nullptr;
    std::size_t hashLength = 0;
    HostKey read{ssh_key_type_to_char(ssh_key_type(serverKey)), {}};
    if (ssh_get_publickey_hash(serverKey, SSH_PUBLICKEY_HASH_SHA256, &hash, &hashLength) == SSH_OK) {
      char* text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, hashLength);
      if (text) read.fingerprint = text;
      ssh_string_free_char(text);
      ssh_clean_pubkey_hash(&hash);
    }
    ssh_key_free(serverKey);
    if (read.fingerprint.empty()) throwSsh("SSH host key has no fingerprint");
    return read;
  });
  if (!answers.acceptHostKey ||
      !answers.acceptHostKey(key.type, std::vector<std::uint8_t>(key.fingerprint.begin(), key.fingerprint.end()))) {
    throwSsh("SSH host key rejected");
  }
  const int methods = co_await onWorker<int>([](ssh_session session) {
    if (ssh_userauth_none(session, nullptr) == SSH_AUTH_SUCCESS) return -1;
    return ssh_userauth_list(session, nullptr);
  });
  if (methods == -1) co_return;
  if ((methods & SSH_AUTH_METHOD_PASSWORD) && answers.password) {
    const std::string password = answers.password();
    const int rc = co_await onWorker<int>(
        [password](ssh_session session) { return ssh_userauth_password(session, nullptr, password.c_str()); });
    if (rc == SSH_AUTH_SUCCESS) co_return;
  }
  if ((methods & SSH_AUTH_METHOD_INTERACTIVE) && answers.keyboardInteractive) {
    // Bounded: a server that keeps asking is refused after a few rounds.
    for (int round = 0; round < 8; ++round) {
      const KbdintRound asked = co_await onWorker<KbdintRound>([](ssh_session session) {
        KbdintRound r;
        r.rc = ssh_userauth_kbdint(session, nullptr, nullptr);
        if (r.rc == SSH_AUTH_INFO) {
          const int n = ssh_userauth_kbdint_getnprompts(session);
          for (int i = 0; i < n; ++i) {
            const char* prompt = ssh_userauth_kbdint_getprompt(session, static_cast<unsigned>(i), nullptr);
            r.prompts.emplace_back(prompt ? prompt : "");
          }
        }
        return r;
      });
      if (asked.rc == SSH_AUTH_SUCCESS) co_return;
      if (asked.rc != SSH_AUTH_INFO) break;
      const std::vector<std::string> replies = answers.keyboardInteractive(asked.prompts);
      co_await onWorker<int>([replies](ssh_session session) {
        for (std::size_t i = 0; i < replies.size(); ++i) {
          ssh_userauth_kbdint_setanswer(session, static_cast<unsigned>(i), replies[i].c_str());
        }
        return 0;
      });
    }
  }
  const std::string reason = co_await onWorker<std::string>([](ssh_session session) {
    return std::string(ssh_get_error(session));
  });
  throwSsh("SSH authentication failed" + (reason.empty() ? std::string() : ": " + reason));
}

QCoro::Task<std::shared_ptr<SshForwardedChannel>> LibsshClient::forward(std::string host, int port,
                                                                         std::chrono::milliseconds limit) {
  auto self = shared_from_this();
  SessionWorker* worker = worker_.get();
  const long seconds = std::max<long>(1, static_cast<long>((limit.count() + 999) / 1000));
  const int id = co_await onWorker<int>([worker, host, port, seconds](ssh_session session) {
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &seconds);
    ssh_channel channel = ssh_channel_new(session);
    if (!channel) throwSsh(sessionError(session, "SSH channel failed"));
    if (ssh_channel_open_forward(channel, host.c_str(), port, "127.0.0.1", 0) != SSH_OK) {
      const std::string error = sessionError(session, "SSH forward to " + host + ":" + std::to_string(port) + " failed");
      ssh_channel_free(channel);
      throwSsh(error);
    }
    return worker->adopt(channel);
  });
  auto channel = std::make_shared<LibsshChannel>(self, id);
  channels_[id] = channel;
  co_return channel;
}

void LibsshChannel::write(std::vector<std::uint8_t> bytes) {
  if (!ended_) client_->send(id_, std::move(bytes));
}

QCoro::Task<> LibsshChannel::done() {
  if (ended_) co_return;
  platform::Completer<void> waiter;
  doneWaiters_.push_back(waiter);
  co_await waiter;
}

void LibsshChannel::close() {
  if (ended_) return;
  client_->closeChannel(id_);
  ended();
}

void LibsshChannel::ended() {
  if (ended_) return;
  ended_ = true;
  incoming_.close();
  auto waiters = std::move(doneWaiters_);
  for (auto& waiter : waiters) {
    if (!waiter.isCompleted()) waiter.complete();
  }
}

}  // namespace

QCoro::Task<std::shared_ptr<SshClient>> connectLibsshClient(std::string host, int port,
                                                            std::chrono::milliseconds limit) {
  const int fd = co_await platform::runInBackground([host, port, limit] { return connectTcp(host, port, limit); });
  ssh_session session = ssh_new();
  if (!session) {
    ::close(fd);
    throwSsh("SSH client could not start");
  }
  const long seconds = kSessionTimeoutSeconds;
  socket_t socket = fd;
  ssh_options_set(session, SSH_OPTIONS_HOST, host.c_str());
  ssh_options_set(session, SSH_OPTIONS_FD, &socket);
  ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &seconds);
  // The host key is judged by the caller's pin, never by a known_hosts file.
  const char* none = "/dev/null";
  ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, none);
  ssh_options_set(session, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, none);
  std::shared_ptr<SshClient> client = std::make_shared<LibsshClient>(session, fd);
  co_return client;
}

}  // namespace orvane::camera
