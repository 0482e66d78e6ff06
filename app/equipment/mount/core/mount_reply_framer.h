#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orvane::equipment {

// Cuts one reply out of the bytes a mount has sent for a command. The line
// transport calls takeReply after each arrival of bytes and, when the time
// limit passes without a complete reply while the link is open, finishReply
// once; it empties the buffer afterwards. Texts are UTF-8.
class MountReplyFramer {
 public:
  virtual ~MountReplyFramer() = default;

  // The text of one complete reply, its bytes removed from `buffer`; none
  // while the reply is incomplete. The bytes before `searchFrom` were in the
  // buffer at an earlier call that found no reply: an end mark is sought
  // only from there on.
  virtual std::optional<std::string> takeReply(std::string& buffer, std::size_t searchFrom) const = 0;
  // The reply made of what arrived by the time limit; throws MountNoReplyError
  // when it cannot stand as one.
  virtual std::string finishReply(const std::string& buffer) const = 0;
  // A command without a reply: the transport reads nothing for it.
  virtual bool expectsNoReply() const { return false; }
};

// A reply that ends at the first "#".
class TerminatedReplyFramer final : public MountReplyFramer {
 public:
  // The text before the "#", read as Latin-1 and trimmed.
  std::optional<std::string> takeReply(std::string& buffer, std::size_t searchFrom) const override;
  // What arrived, read as ASCII and trimmed; "Mount did not answer" when
  // nothing arrived.
  std::string finishReply(const std::string& buffer) const override;
};

// A command the mount does not answer.
class NoReplyFramer final : public MountReplyFramer {
 public:
  std::optional<std::string> takeReply(std::string& buffer, std::size_t searchFrom) const override;
  std::string finishReply(const std::string& buffer) const override;
  bool expectsNoReply() const override { return true; }
};

// A reply of a fixed number of bytes.
class FixedLengthReplyFramer : public MountReplyFramer {
 public:
  // `length`: the reply's bytes; `removals`: texts deleted from a reply that
  // ends at the time limit (a terminator the mount may send early).
  explicit FixedLengthReplyFramer(std::size_t length, std::vector<std::string> removals = {});

  // The first `length` bytes read as Latin-1 once they are all there.
  std::optional<std::string> takeReply(std::string& buffer, std::size_t searchFrom) const override;
  // Every byte read as Latin-1, each removal text deleted wherever it occurs
  // (in list order) and the result trimmed; "Mount did not answer" when
  // nothing arrived.
  std::string finishReply(const std::string& buffer) const override;

 private:
  std::size_t length_;
  std::vector<std::string> removals_;
};

// The one-character answer of an LX200 command that may instead answer an
// error reply "e…#".
class Lx200FlagReplyFramer final : public MountReplyFramer {
 public:
  // None for an empty buffer; an "e" starts an error reply that is complete
  // with its "#" (the text before it, trimmed); any other byte is the answer.
  std::optional<std::string> takeReply(std::string& buffer, std::size_t searchFrom) const override;
  // An error reply cut off before its "#" throws MountNoReplyError with
  // "Incomplete LX200 error: " and the bytes as ASCII (a byte above 127 throws
  // MountReplyFormatError); otherwise as a one-byte fixed-length reply.
  std::string finishReply(const std::string& buffer) const override;
};

}  // namespace orvane::equipment
