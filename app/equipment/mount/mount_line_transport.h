#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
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
// within a time-out, every exchange kept in a log of the last 300. Bytes
// that come while no command waits for its reply are dropped.
class MountLineTransport : public std::enable_shared_from_this<MountLineTransport> {
 public:
  static constexpr std::size_t kLogLimit = 300;
  // The most bytes held for one reply: far above any answer of the LX200
  // family (the longest, a product or firmware text, is a few dozen bytes),
  // so that a mount that sends on without completing its reply cannot fill
  // memory. A reply still incomplete at the limit fails its command.
  static constexpr std::size_t kReplyLimit = 4096;

  static std::shared_ptr<MountLineTransport> create(std::unique_ptr<MountLink> link,
                                                    std::chrono::milliseconds commandGap, std::string name);
  ~MountLineTransport();

  // Sends the command and answers the reply. Fails with "Mount link is
  // closed" when closed before, "Mount link closed mid-command" when closed
  // while waiting, the link's error, the framer's time-out error, or
  // MountReplyFormatError for more than kReplyLimit bytes without a complete
  // reply. The exchange keeps its framer, since it may run after the caller
  // moved on.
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
  // The bytes held for the reply being read (none between exchanges), and
  // those dropped so far: sent while no reply was awaited, or past the limit.
  std::size_t heldBytes() const { return buffer_.size(); }
  std::uint64_t droppedBytes() const { return droppedBytes_; }
  void setCommandGap(std::chrono::milliseconds gap) { commandGap_ = gap; }

 private:
  MountLineTransport(std::unique_ptr<MountLink> link, std::chrono::milliseconds commandGap, std::string name);

  void wake();
  // Bytes from the link: held for the reply being read, up to the limit.
  void receive(const QByteArray& bytes);
  // Ends the reading of a reply: what is held of it is let go.
  void stopReading();
  QCoro::Task<std::string> runExchange(std::string command, std::shared_ptr<const MountReplyFramer> framer,
                                       std::string label, std::chrono::milliseconds timeout);
  QCoro::Task<std::string> readReply(const MountReplyFramer& framer, std::chrono::milliseconds timeout);
  void record(MountExchange entry);

  std::unique_ptr<MountLink> link_;
  std::chrono::milliseconds commandGap_;
  std::string name_;
  // Whether a command waits for its reply, the bytes of that reply so far,
  // how many of them the framer searched without finding it, and whether
  // bytes past the limit were dropped.
  bool reading_ = false;
  std::string buffer_;
  std::size_t searched_ = 0;
  bool overflowed_ = false;
  std::uint64_t droppedBytes_ = 0;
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
