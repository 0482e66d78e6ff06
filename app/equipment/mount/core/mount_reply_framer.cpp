/*
 * Cuts replies out of a receive buffer under several framings. In those that read the buffer,
 * takeReply either returns a whole reply and erases its bytes or returns none and leaves the
 * buffer alone, while finishReply judges the remainder without changing it. The flag framer
 * borrows the fixed-length one for its single-character answers. Bytes become text only after the
 * cut, so lengths and positions count raw bytes.
 */
#include "equipment/mount/core/mount_reply_framer.h"

#include <algorithm>
#include <utility>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "equipment/mount/core/mount_errors.h"

namespace orvane::equipment {
namespace {

// Every byte is a character of its own in Latin-1, so no byte can fail.
std::string latin1Text(std::string_view bytes) {
  std::string text;
  // Bytes from 128 up take two bytes each in UTF-8, so the text may outgrow this reservation.
  text.reserve(bytes.size());
  for (const char byte : bytes) base::appendUtf8(text, static_cast<unsigned char>(byte));
  return text;
}

std::string asciiText(std::string_view bytes) {
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value > 127) throw MountReplyFormatError("Invalid value in input: " + std::to_string(value));
  }
  return std::string(bytes);
}

void removeAll(std::string& text, const std::string& removal) {
  // An empty removal would match at each position without moving on, and the loop would never end.
  if (removal.empty()) return;
  std::string kept;
  std::size_t from = 0;
  for (std::size_t at = text.find(removal); at != std::string::npos; at = text.find(removal, from)) {
    kept.append(text, from, at - from);
    // The search goes on behind the match in the original text, so a match formed by a cut stays:
    // removing "ab" from "aabb" leaves "ab".
    from = at + removal.size();
  }
  kept.append(text, from);
  text = std::move(kept);
}

}  // namespace

FixedLengthReplyFramer::FixedLengthReplyFramer(std::size_t length, std::vector<std::string> removals)
    : length_(length), removals_(std::move(removals)) {}

std::optional<std::string> FixedLengthReplyFramer::takeReply(std::string& buffer, std::size_t) const {
  if (buffer.size() < length_) return std::nullopt;
  // The reply is not trimmed here: a one-byte reply that is a blank stays a blank, while
  // finishReply would make it empty.
  std::string reply = latin1Text(std::string_view(buffer).substr(0, length_));
  buffer.erase(0, length_);
  return reply;
}

std::string FixedLengthReplyFramer::finishReply(const std::string& buffer) const {
  if (buffer.empty()) throw MountNoReplyError("Mount did not answer");
  std::string text = latin1Text(buffer);
  for (const std::string& removal : removals_) removeAll(text, removal);
  return std::string(base::trimmedText(text));
}

std::optional<std::string> Lx200FlagReplyFramer::takeReply(std::string& buffer, std::size_t searchFrom) const {
  if (buffer.empty()) return std::nullopt;
  if (buffer.front() != 'e') return FixedLengthReplyFramer(1).takeReply(buffer, 0);
  // The search starts behind the leading "e" at the earliest. With "e5#1" the reply is "e5", and
  // "1" stays in the buffer for the next call.
  const std::size_t end = buffer.find('#', std::max<std::size_t>(searchFrom, 1));
  if (end == std::string::npos) return std::nullopt;
  std::string reply(base::trimmedText(latin1Text(std::string_view(buffer).substr(0, end))));
  buffer.erase(0, end + 1);
  return reply;
}

std::string Lx200FlagReplyFramer::finishReply(const std::string& buffer) const {
  // An empty buffer goes to the fixed-length framer as well, which throws the "Mount did not
  // answer" error for it.
  if (buffer.empty() || buffer.front() != 'e') return FixedLengthReplyFramer(1).finishReply(buffer);
  throw MountNoReplyError("Incomplete LX200 error: " + asciiText(buffer));
}

std::optional<std::string> TerminatedReplyFramer::takeReply(std::string& buffer, std::size_t searchFrom) const {
  const std::size_t end = buffer.find('#', searchFrom);
  if (end == std::string::npos) return std::nullopt;
  std::string reply(base::trimmedText(latin1Text(std::string_view(buffer).substr(0, end))));
  // The mark is erased with the text; left in place, it would read as an empty reply on the next
  // call.
  buffer.erase(0, end + 1);
  return reply;
}

std::string TerminatedReplyFramer::finishReply(const std::string& buffer) const {
  if (buffer.empty()) throw MountNoReplyError("Mount did not answer");
  std::string text;
  for (const char byte : buffer) {
    // A byte above 127 is not ASCII: it shows as the replacement character.
    if (static_cast<unsigned char>(byte) > 127) {
      text += "\uFFFD";
    } else {
      text += byte;
    }
  }
  return std::string(base::trimmedText(text));
}

// An empty text, unlike none, counts as a complete reply; the buffer is left untouched.
std::optional<std::string> NoReplyFramer::takeReply(std::string&, std::size_t) const { return std::string(); }

std::string NoReplyFramer::finishReply(const std::string&) const { return std::string(); }

}  // namespace orvane::equipment
