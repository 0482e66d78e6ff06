#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "equipment/mount/core/mount_reply_framer.h"
#include "equipment/mount/mount_link.h"
#include "platform/core/completer.h"

namespace orvane::equipment {

// One command and what came of it.
struct MountExchange {
  std::chrono::system_clock::time_point time;
  std::string command;
  std::string reply;
  std::optional<std::string> error;

  // "command -> reply", "command -> !error" or the command alone.
  std::string text() const;
};

// Speaks a command-and-reply dialogue over a mount link: one command at a
// time in call order, at least the command gap apart (eight gaps after a
// command that got no answer), each reply cut out by the caller's framer
// within a time-out, every exchange kept in a log of the last 300.
class MountLineTransport : public std::enable_shared_from_this<MountLineTransport> {
 public:
  static constexpr std::size_t kLogLimit = 300;

  static std::shared_ptr<MountLineTransport> create(std::unique_ptr<MountLink> link,
                                                    std::chrono::milliseconds commandGap, std::string name);
  ~MountLineTransport();

  // Sends the command and answers the reply. Fails with "Mount link is
  // closed" when closed before, "Mount link closed mid-command" when closed
  // while waiting, the link's error, or the framer's time-out error. The
  // exchange keeps its framer, since it may run after the caller moved on.
  QCoro::Task<std::string> exchange(std::string command, std::shared_ptr<const MountReplyFramer> framer,
                                    std::string label,
                                    std::chrono::milliseconds timeout = std::chrono::milliseconds(900));
  QCoro::Task<> close();

  // A link that reported an error fails every later command: it counts as
  // dropped, so the session closes it and opens a fresh one.
  bool closed() const { return closed_ || linkError_ != nullptr; }
  std::vector<MountExchange> exchangeLog() const { return {log_.begin(), log_.end()}; }
  std::optional<std::chrono::system_clock::time_point> lastReplyAt() const { return lastReplyAt_; }
  std::string linkDescription() const { return link_->description(); }
  std::chrono::milliseconds commandGap() const { return commandGap_; }
  void setCommandGap(std::chrono::milliseconds gap) { commandGap_ = gap; }

 private:
  MountLineTransport(std::unique_ptr<MountLink> link, std::chrono::milliseconds commandGap, std::string name);

  void wake();
  QCoro::Task<std::string> runExchange(std::string command, std::shared_ptr<const MountReplyFramer> framer,
                                       std::string label, std::chrono::milliseconds timeout);
  QCoro::Task<std::string> readReply(const MountReplyFramer& framer, std::chrono::milliseconds timeout);
  void record(MountExchange entry);

  std::unique_ptr<MountLink> link_;
  std::chrono::milliseconds commandGap_;
  std::string name_;
  std::string buffer_;
  std::deque<MountExchange> log_;
  std::optional<std::chrono::system_clock::time_point> lastReplyAt_;
  std::exception_ptr linkError_;
  // Set when the link's stream ends or the transport is closed.
  bool closed_ = false;
  bool closeStarted_ = false;
  std::optional<std::chrono::steady_clock::time_point> lastExchangeEnd_;
  bool lastTimedOut_ = false;
  std::optional<platform::Completer<void>> waiter_;
  platform::Completer<void> tail_;
};

}  // namespace orvane::equipment
