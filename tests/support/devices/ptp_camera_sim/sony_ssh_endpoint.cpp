/*
 * Runs an SSH server on a loopback port that relays accepted direct-tcpip channels to a local
 * PTP/IP port. The constructor makes a host key, listens and starts the acceptor thread, which
 * gives each connection a worker thread for key exchange, login and then a loop pumping bytes
 * between channels and TCP sockets. Each session keeps its own list of forwards, filled by the
 * message callback, while the current key and the log of forward requests are shared between
 * threads under one mutex. Shutdown joins the acceptor before the workers, because the acceptor is
 * what adds workers.
 */
#include "support/devices/ptp_camera_sim/sony_ssh_endpoint.h"

#include <arpa/inet.h>
#include <libssh/libssh.h>
#include <libssh/server.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <stdexcept>

namespace orvane::testing::devices {

namespace {

// Only matched against the port a client asks for; the TCP connection itself goes to the port in
// the settings.
constexpr int kCameraPtpIpPort = 15740;

// Answers a connected descriptor that the caller must close, or -1.
int connectLoopback(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// One forwarded channel and its TCP connection to the PTP/IP port.
struct Forward {
  ssh_channel channel = nullptr;
  // Back to -1 once closed, as channel goes back to null, so the cleanup at the session's end does
  // not release either twice.
  int tcp = -1;
  // Set by pump when either side ends; the session loop does the closing, so pump never frees a
  // channel it is still using.
  bool done = false;
};

struct SessionState {
  // Borrowed from the endpoint, which outlives the session because its destructor joins the
  // workers.
  const SonySshEndpoint::Settings* settings = nullptr;
  // A deque: a forward request arriving while the list is pumped (from inside
  // libssh's callbacks) adds an entry without moving the ones being pumped.
  std::deque<Forward> forwards;
  std::function<void(const std::string&)> noteForward;
};

// Answering 1 leaves the message to libssh's default reply, which refuses a channel open; 0 means
// it was handled here.
int onMessage(ssh_session, ssh_message message, void* data) {
  auto* state = static_cast<SessionState*>(data);
  if (ssh_message_type(message) != SSH_REQUEST_CHANNEL_OPEN ||
      ssh_message_subtype(message) != SSH_CHANNEL_DIRECT_TCPIP) {
    return 1;
  }
  const std::string host = ssh_message_channel_request_open_destination(message);
  const int port = ssh_message_channel_request_open_destination_port(message);
  // Noted before the checks, so refused targets are listed too.
  state->noteForward(host + ":" + std::to_string(port));
  // The host is compared as text, without resolving names: "localhost" with port 15740 passes, the
  // same host with port 22 does not.
  const bool camera = (host == "127.0.0.1" || host == "localhost") && port == kCameraPtpIpPort;
  if (!camera || state->settings->refusedTargets.contains(host)) return 1;
  // Connecting before accepting turns an unreachable PTP/IP port into a refused channel instead of
  // one that opens and closes at once.
  const int tcp = connectLoopback(state->settings->ptpIpPort);
  if (tcp < 0) return 1;
  ssh_channel channel = ssh_message_channel_request_open_reply_accept(message);
  if (!channel) {
    ::close(tcp);
    return 1;
  }
  state->forwards.push_back({channel, tcp, false});
  return 0;
}

// Moves bytes both ways; answers whether anything moved.
bool pump(Forward& f) {
  bool moved = false;
  char buffer[32 * 1024];
  // Does not wait, so an idle channel cannot hold up the session's other forwards.
  const int n = ssh_channel_read_nonblocking(f.channel, buffer, sizeof buffer, 0);
  if (n > 0) {
    // send may take only part: with n = 1000 and 600 taken, the next round sends 400 from offset
    // 600. MSG_NOSIGNAL makes a closed peer an error here rather than a SIGPIPE that would end the
    // process.
    for (int sent = 0; sent < n;) {
      const ssize_t w = send(f.tcp, buffer + sent, static_cast<std::size_t>(n - sent), MSG_NOSIGNAL);
      if (w <= 0) {
        f.done = true;
        return true;
      }
      sent += static_cast<int>(w);
    }
    moved = true;
  } else if (n == SSH_ERROR || ssh_channel_is_eof(f.channel) || ssh_channel_is_closed(f.channel)) {
    f.done = true;
    return true;
  }
  // The socket is a blocking one, so MSG_DONTWAIT is what keeps this read from stalling the loop.
  // Zero means the peer closed its side; a negative result counts as nothing moved.
  const ssize_t r = recv(f.tcp, buffer, sizeof buffer, MSG_DONTWAIT);
  if (r > 0) {
    if (ssh_channel_write(f.channel, buffer, static_cast<std::uint32_t>(r)) == SSH_ERROR) f.done = true;
    moved = true;
  } else if (r == 0) {
    f.done = true;
  }
  return moved;
}

}  // namespace

// The host key as a private-key file: each session imports its own copy, since
// a bind takes ownership of the key it is given.
struct SonySshEndpoint::Key {
  std::string file;
  std::string type;
  std::string fingerprint;
};

SonySshEndpoint::SonySshEndpoint(Settings settings) : settings_(std::move(settings)) {
  // mkdtemp overwrites the X characters in place, so it needs a writable string; the unique folder
  // keeps endpoints apart.
  std::string folder = (std::filesystem::temp_directory_path() / "sony_ssh_endpoint_XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("SSH endpoint has no folder for its host key");
  keyFolder_ = folder;
  makeKey();
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = 0;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 8) != 0) {
    throw std::runtime_error("SSH endpoint could not listen");
  }
  socklen_t length = sizeof address;
  // Replaces the requested port 0 in address with the port actually bound.
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, since sessions need the key and the acceptor needs the listener.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

SonySshEndpoint::~SonySshEndpoint() {
  stopping_ = true;
  // Wakes the acceptor out of accept4 so the join can finish. The descriptor is closed only after
  // that join, so its number cannot be reused while the acceptor still holds it.
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  ::close(listener_);
  for (std::thread& worker : workers_) worker.join();
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(keyFolder_, ignored);
}

// Builds the key completely, then swaps it in under the lock. Each key gets a new numbered file
// and old files stay until destruction, so a session that took the previous key just before a swap
// can still import it.
void SonySshEndpoint::makeKey() {
  auto key = std::make_shared<Key>();
  ssh_key generated = nullptr;
  if (ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &generated) != SSH_OK) throw std::runtime_error("no host key");
  // Through a file: the key's text export reads past its buffer under the
  // sanitizer's strict string checks.
  key->file = (std::filesystem::path(keyFolder_) / ("host_key_" + std::to_string(++keysMade_))).string();
  if (ssh_pki_export_privkey_file(generated, nullptr, nullptr, nullptr, key->file.c_str()) != SSH_OK) {
    ssh_key_free(generated);
    throw std::runtime_error("host key not written");
  }
  key->type = ssh_key_type_to_char(ssh_key_type(generated));
  unsigned char* hash = nullptr;
  std::size_t hashLength = 0;
  // The hash is a separate allocation, so the key can be freed before the fingerprint text is made
  // from it.
  ssh_get_publickey_hash(generated, SSH_PUBLICKEY_HASH_SHA256, &hash, &hashLength);
  ssh_key_free(generated);
  char* text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, hashLength);
  key->fingerprint = text;
  ssh_string_free_char(text);
  ssh_clean_pubkey_hash(&hash);
  std::lock_guard lock(mutex_);
  key_ = std::move(key);
}

void SonySshEndpoint::replaceHostKey() { makeKey(); }

std::string SonySshEndpoint::keyType() const {
  std::lock_guard lock(mutex_);
  return key_->type;
}

std::string SonySshEndpoint::fingerprint() const {
  std::lock_guard lock(mutex_);
  return key_->fingerprint;
}

std::vector<std::string> SonySshEndpoint::forwardRequests() const {
  std::lock_guard lock(mutex_);
  return forwards_;
}

// Finished workers stay in the vector until the destructor joins them.
void SonySshEndpoint::acceptLoop() {
  for (;;) {
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // A connection that arrives during shutdown is closed here, as no worker will own it.
    if (fd < 0 || stopping_) {
      if (fd >= 0) ::close(fd);
      return;
    }
    // Counts connections before any key exchange, whereas logins_ counts only those that
    // authenticate.
    ++sessions_;
    workers_.emplace_back([this, fd] { serve(fd); });
  }
}

// Runs one session from key import to cleanup on its worker thread. A failed key exchange or login
// skips the forwarding part and reaches the same cleanup.
void SonySshEndpoint::serve(int fd) {
  ++openSessions_;
  std::shared_ptr<Key> key;
  {
    std::lock_guard lock(mutex_);
    key = key_;
  }
  ssh_key hostKey = nullptr;
  ssh_pki_import_privkey_file(key->file.c_str(), nullptr, nullptr, nullptr, &hostKey);
  // The bind only carries the host key into the session; it never listens, since the connection is
  // already accepted.
  ssh_bind bind = ssh_bind_new();
  ssh_bind_options_set(bind, SSH_BIND_OPTIONS_IMPORT_KEY, hostKey);
  ssh_session session = ssh_new();
  SessionState state;
  state.settings = &settings_;
  state.noteForward = [this](const std::string& target) {
    std::lock_guard lock(mutex_);
    forwards_.push_back(target);
  };
  // Limits libssh's blocking waits on this client to 8 seconds.
  const long seconds = 8;
  ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &seconds);
  bool authenticated = false;
  if (ssh_bind_accept_fd(bind, session, fd) == SSH_OK && ssh_handle_key_exchange(session) == SSH_OK) {
    int methods = 0;
    if (settings_.passwordLogin) methods |= SSH_AUTH_METHOD_PASSWORD;
    if (settings_.keyboardInteractiveLogin) methods |= SSH_AUTH_METHOD_INTERACTIVE;
    // A keyboard-interactive response does not repeat the user of its request.
    std::string interactiveUser;
    while (!authenticated && !stopping_) {
      ssh_message message = ssh_message_get(session);
      if (!message) break;
      bool replied = false;
      if (ssh_message_type(message) == SSH_REQUEST_AUTH) {
        const char* user = ssh_message_auth_user(message);
        const bool userOk = user && settings_.user == user;
        const int subtype = ssh_message_subtype(message);
        if (subtype == SSH_AUTH_METHOD_PASSWORD && settings_.passwordLogin) {
          // libssh 0.10 marks its message-based server login as deprecated in
          // favour of callbacks; the message loop keeps both logins in one place.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
          const char* password = ssh_message_auth_password(message);
#pragma GCC diagnostic pop
          authenticated = userOk && password && settings_.password == password;
        } else if (subtype == SSH_AUTH_METHOD_INTERACTIVE && settings_.keyboardInteractiveLogin) {
          // This login takes two messages: the first is answered with prompts, the second carries
          // the answers.
          if (!ssh_message_auth_kbdint_is_response(message)) {
            interactiveUser = user ? user : "";
            std::vector<std::string> texts;
            std::vector<const char*> prompts;
            std::vector<char> echo;
            // All texts are built before their pointers are taken, because a growing vector would
            // move the strings. Two prompts give "Password 1: " and "Password 2: ".
            for (int i = 0; i < settings_.prompts; ++i) texts.push_back("Password " + std::to_string(i + 1) + ": ");
            for (const std::string& t : texts) prompts.push_back(t.c_str());
            echo.assign(texts.size(), 0);
            ssh_message_auth_interactive_request(message, "access", "", static_cast<unsigned>(texts.size()),
                                                 prompts.data(), echo.data());
            // The prompts are the reply, so the failure reply below must not follow them.
            replied = true;
          } else {
            const int answers = ssh_userauth_kbdint_getnanswers(session);
            authenticated = interactiveUser == settings_.user && answers == settings_.prompts;
            // Each answer must equal the password, and the first mismatch ends the check.
            for (int i = 0; authenticated && i < answers; ++i) {
              const char* answer = ssh_userauth_kbdint_getanswer(session, static_cast<unsigned>(i));
              authenticated = answer && settings_.password == answer;
            }
          }
        }
        if (!replied) {
          if (authenticated) {
            ssh_message_auth_reply_success(message, 0);
          } else {
            // Set before the default reply, which is a failure naming the methods the client may
            // still try.
            ssh_message_auth_set_methods(message, methods);
            ssh_message_reply_default(message);
          }
        }
      } else {
        ssh_message_reply_default(message);
      }
      ssh_message_free(message);
    }
  }
  if (authenticated) {
    ++logins_;
    // From here channel opens reach onMessage. It points at this frame's state, which stays alive
    // until the session is freed.
    ssh_set_message_callback(session, onMessage, &state);
    ssh_event event = ssh_event_new();
    ssh_event_add_session(event, session);
    while (!stopping_ && ssh_is_connected(session) &&
           (ssh_get_status(session) & (SSH_CLOSED | SSH_CLOSED_ERROR)) == 0) {
      bool moved = false;
      // By index: pumping can add a forward, which leaves deque iterators
      // invalid (its elements stay put).
      for (std::size_t i = 0; i < state.forwards.size(); ++i) {
        if (!state.forwards[i].done) moved |= pump(state.forwards[i]);
      }
      // Closed entries stay in the list, marked done with a null channel, so both loops pass over
      // them.
      for (std::size_t i = 0; i < state.forwards.size(); ++i) {
        Forward& f = state.forwards[i];
        if (f.done && f.channel) {
          ssh_channel_send_eof(f.channel);
          ssh_channel_close(f.channel);
          ssh_channel_free(f.channel);
          f.channel = nullptr;
          ::close(f.tcp);
          f.tcp = -1;
        }
      }
      // Waits up to 10 ms only when no bytes moved, so a busy transfer is not slowed.
      if (!moved && ssh_event_dopoll(event, 10) == SSH_ERROR) break;
    }
    ssh_event_remove_session(event, session);
    ssh_event_free(event);
  }
  // Releases forwards still open when the loop ended, before ssh_free takes away the session their
  // channels belong to.
  for (Forward& f : state.forwards) {
    if (f.channel) ssh_channel_free(f.channel);
    if (f.tcp >= 0) ::close(f.tcp);
  }
  ssh_disconnect(session);
  ssh_free(session);
  ssh_bind_free(bind);
  --openSessions_;
}

}  // namespace orvane::testing::devices
