/*
 * Runs command and reply exchanges over a mount link one at a time. exchange() queues callers
 * through a chain of completers in tail_, and runExchange() paces, sends and logs. Link callbacks
 * fill buffer_ or set closed_ or linkError_, then wake readReply(), which rechecks that state
 * after each wake. No lock guards the state, so callbacks and exchanges must run on one thread.
 */
#include "equipment/mount/mount_line_transport.h"

#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "equipment/mount/core/mount_errors.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::equipment {

std::string MountExchange::text() const {
  if (error.has_value()) return command + " -> !" + *error;
  if (!reply.empty()) return command + " -> " + reply;
  return command;
}

std::shared_ptr<MountLineTransport> MountLineTransport::create(std::unique_ptr<MountLink> link,
                                                               std::chrono::milliseconds commandGap,
                                                               std::string name) {
  std::shared_ptr<MountLineTransport> transport(
      new MountLineTransport(std::move(link), commandGap, std::move(name)));
  // The transport owns the link, so strong captures in the link's callbacks would form a cycle.
  // Listening starts here rather than in the constructor because a weak pointer needs the shared
  // one to exist first.
  std::weak_ptr<MountLineTransport> weak = transport;
  transport->link_->listen({
      .onData =
          [weak](const QByteArray& bytes) {
            if (auto self = weak.lock()) self->receive(bytes);
          },
      .onError =
          [weak](std::exception_ptr error) {
            if (auto self = weak.lock()) {
              self->linkError_ = std::move(error);
              self->wake();
            }
          },
      .onEnd =
          [weak] {
            if (auto self = weak.lock()) {
              self->closed_ = true;
              self->wake();
            }
          },
  });
  return transport;
}

MountLineTransport::MountLineTransport(std::unique_ptr<MountLink> link, std::chrono::milliseconds commandGap,
                                       std::string name)
    : link_(std::move(link)), commandGap_(commandGap), name_(std::move(name)) {
  // The chain starts completed, so the first exchange does not wait.
  tail_.complete();
}

MountLineTransport::~MountLineTransport() = default;

void MountLineTransport::wake() {
  // Several link events can arrive before the reader resumes; the check keeps the completer from
  // being completed twice.
  if (waiter_.has_value() && !waiter_->isCompleted()) waiter_->complete();
}

void MountLineTransport::receive(const QByteArray& bytes) {
  const auto size = static_cast<std::size_t>(bytes.size());
  // Bytes that arrive while no reply is awaited are dropped, or they would be taken for the next
  // command's answer. The subtraction cannot underflow, since each append is capped to the room
  // left: with room for 10, a chunk of 25 keeps 10, counts 15 as dropped and sets overflowed_.
  const std::size_t kept = reading_ ? std::min(size, kReplyLimit - buffer_.size()) : 0;
  buffer_.append(bytes.constData(), kept);
  droppedBytes_ += size - kept;
  if (!reading_) return;
  if (kept < size) overflowed_ = true;
  wake();
}

void MountLineTransport::stopReading() {
  reading_ = false;
  buffer_.clear();
  searched_ = 0;
  overflowed_ = false;
}

QCoro::Task<std::string> MountLineTransport::exchange(std::string command,
                                                      std::shared_ptr<const MountReplyFramer> framer,
                                                      std::string label, std::chrono::milliseconds timeout) {
  // Keeps the transport alive across the suspensions below, even if the caller lets go of its
  // pointer.
  auto self = shared_from_this();
  const platform::Completer<void> previous = tail_;
  const platform::Completer<void> mine;
  // Replaced before the first suspension, so exchanges run in call order: while A runs, B awaits
  // A's completer and C awaits B's.
  tail_ = mine;
  co_await previous;
  std::exception_ptr error;
  std::string reply;
  try {
    reply = co_await runExchange(std::move(command), std::move(framer), std::move(label), timeout);
  } catch (...) {
    // Held back until `mine` is completed; leaving early would make every later exchange wait
    // forever.
    error = std::current_exception();
  }
  mine.complete();
  if (error) std::rethrow_exception(error);
  co_return reply;
}

QCoro::Task<std::string> MountLineTransport::runExchange(std::string command,
                                                         std::shared_ptr<const MountReplyFramer> framer,
                                                         std::string label, std::chrono::milliseconds timeout) {
  // Checked after the turn has come, so exchanges still queued when the link closes or fails throw
  // instead of writing.
  if (closed_) throw std::runtime_error("Mount link is closed");
  if (linkError_) std::rethrow_exception(linkError_);
  if (commandGap_.count() > 0 && lastExchangeEnd_.has_value()) {
    // After a timeout the pause is eight times longer, and a late reply arriving during it is
    // discarded because reading_ is false. With a gap of 30 ms it is 240 ms; if 100 ms have passed
    // since the last exchange ended, 140 remain.
    const auto gap = lastTimedOut_ ? commandGap_ * 8 : commandGap_;
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              *lastExchangeEnd_);
    if (passed < gap) co_await platform::delay(gap - passed);
  }
  // The reply is read from the bytes that come after the command is sent.
  reading_ = !framer->expectsNoReply();
  // Runs on every way out, exceptions included, so no leftover bytes reach the next exchange.
  const auto stop = qScopeGuard([this] { stopReading(); });
  link_->write(QByteArray::fromStdString(command));
  std::string reply;
  try {
    if (reading_) reply = co_await readReply(*framer, timeout);
  } catch (const MountNoReplyError&) {
    lastTimedOut_ = true;
    record({std::chrono::system_clock::now(), label, "", "no reply"});
    lastExchangeEnd_ = std::chrono::steady_clock::now();
    throw;
  } catch (const std::exception& failure) {
    lastTimedOut_ = false;
    record({std::chrono::system_clock::now(), label, "", failure.what()});
    lastExchangeEnd_ = std::chrono::steady_clock::now();
    throw;
  }
  lastTimedOut_ = false;
  record({std::chrono::system_clock::now(), label, reply, std::nullopt});
  lastExchangeEnd_ = std::chrono::steady_clock::now();
  co_return reply;
}

QCoro::Task<std::string> MountLineTransport::readReply(const MountReplyFramer& framer,
                                                       std::chrono::milliseconds timeout) {
  // One deadline covers the whole reply; arriving chunks do not extend it.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Tried before the closed, error and deadline checks, so a reply that is already complete is
    // still returned when the link closes right after it.
    if (auto reply = framer.takeReply(buffer_, searched_)) co_return std::move(*reply);
    searched_ = buffer_.size();
    if (overflowed_) {
      throw MountReplyFormatError("Mount sent more than " + std::to_string(kReplyLimit) +
                                  " bytes without a complete reply");
    }
    const auto now = std::chrono::steady_clock::now();
    if (closed_ || linkError_ || now >= deadline) break;
    const platform::Completer<void> wakeUp;
    // Nothing suspends between the checks above and this assignment, so no wake-up is lost in
    // between.
    waiter_ = wakeUp;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [wakeUp] {
      if (!wakeUp.isCompleted()) wakeUp.complete();
    });
    // The cast cuts off fractions, so the extra millisecond keeps the timer from firing before the
    // deadline: 4.7 ms left becomes 5, not 4.
    timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                std::chrono::milliseconds(1));
    co_await wakeUp;
    waiter_.reset();
  }
  if (linkError_) std::rethrow_exception(linkError_);
  if (closed_) throw std::runtime_error("Mount link closed mid-command");
  // At the deadline the framer decides whether the bytes received so far count as a reply.
  const std::string pending = std::exchange(buffer_, {});
  co_return framer.finishReply(pending);
}

QCoro::Task<> MountLineTransport::close() {
  if (closeStarted_) co_return;
  auto self = shared_from_this();
  closeStarted_ = true;
  // Set before wake(), so a waiting reader sees the closed link and fails its command at once
  // rather than at its deadline. A second close() returns immediately, even while the first is
  // still closing the link.
  closed_ = true;
  wake();
  co_await link_->close();
}

void MountLineTransport::record(MountExchange entry) {
  // Failed exchanges and commands without a reply do not move the time of the last reply.
  if (!entry.error.has_value() && !entry.reply.empty()) lastReplyAt_ = entry.time;
  platform::logLine("mount[" + name_ + "]: " + entry.text());
  log_.push_back(std::move(entry));
  while (log_.size() > kLogLimit) log_.pop_front();
}

}  // namespace orvane::equipment
