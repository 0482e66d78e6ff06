/*
 * Converts EAF frames to bytes and back, and cuts a received stream into frames. The wire format
 * does not state the filler's length, so the assembler offers parseEafFrame each permitted total
 * length until a checksum fits. It keeps unfinished bytes between calls, so one assembler must
 * receive a stream's chunks in order.
 */
#include "equipment/focusers/core/eaf_frame.h"

#include <cstdio>
#include <numeric>
#include <stdexcept>

namespace orvane::equipment {

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kFillerWritten = 4;
constexpr std::size_t kFillerMost = 10;
// Header plus checksum, the least that can be parsed; it also guarantees that the length byte at
// index 1 exists.
constexpr std::size_t kShortestCandidate = 5;

std::uint8_t checksumOf(const EafBytes& bytes, std::size_t count) {
  return static_cast<std::uint8_t>(
      std::accumulate(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count), 0u));
}

std::string hexOf(unsigned value, const char* format) {
  char text[8];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

EafBytes encodeEafFrame(const EafFrame& frame) {
  if (frame.payload.size() > kEafMaxPayload) {
    throw std::length_error("EAF frame payload of " + std::to_string(frame.payload.size()) + " bytes, at most " +
                            std::to_string(kEafMaxPayload));
  }
  EafBytes bytes{frame.direction, static_cast<std::uint8_t>(frame.payload.size()), frame.sequence, frame.op};
  bytes.insert(bytes.end(), frame.payload.begin(), frame.payload.end());
  bytes.insert(bytes.end(), kFillerWritten, 0);
  // The sum is taken before it is appended, so it covers everything ahead of it. Direction 0,
  // sequence 7, op 3 and payload 7e 5a 01 add up to 230, written as e6, the twelfth byte.
  bytes.push_back(checksumOf(bytes, bytes.size()));
  return bytes;
}

std::optional<EafFrame> parseEafFrame(const EafBytes& candidate) {
  if (candidate.size() < kShortestCandidate) return std::nullopt;
  const std::size_t end = kHeaderSize + candidate[1];
  // The extra 1 is the checksum's place; without this test a large length byte would send the
  // payload copy past the end.
  if (end + 1 > candidate.size()) return std::nullopt;
  if (checksumOf(candidate, candidate.size() - 1) != candidate.back()) return std::nullopt;
  return EafFrame{candidate[0], candidate[2], candidate[3],
                  EafBytes(candidate.begin() + kHeaderSize, candidate.begin() + static_cast<std::ptrdiff_t>(end))};
}

std::string eafBytesText(const EafBytes& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += hexOf(byte, "%02x");
  }
  return text;
}

std::string eafFrameText(const EafFrame& frame) {
  return std::string("EafFrame(") + (frame.direction == kEafFromFocuser ? "rx" : "tx") +
         " seq=" + std::to_string(frame.sequence) + " op=0x" + hexOf(frame.op, "%x") + " [" +
         eafBytesText(frame.payload) + "])";
}

EafReplyKind classifyEafReply(const EafFrame& frame) {
  if (frame.op == kEafOpWaitingForButton) return EafReplyKind::waitingForButton;
  if (frame.op != kEafOpSuccess) return EafReplyKind::refused;
  // The exact size matters: a status payload carries its moving flag in the second byte, and a
  // moving focuser must not read as a refusal.
  if (frame.payload.size() == 2 && frame.payload[1] != 0) return EafReplyKind::refused;
  return EafReplyKind::ok;
}

std::vector<EafFrame> EafFrameAssembler::feed(const EafBytes& chunk) {
  buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
  std::vector<EafFrame> frames;
  while (buffer_.size() >= kShortestCandidate) {
    const std::size_t payload = buffer_[1];
    const std::size_t shortest = payload + kHeaderSize + kFillerWritten + 1;
    const std::size_t longest = payload + kHeaderSize + kFillerMost + 1;
    bool taken = false;
    // For 3 payload bytes this tries lengths 12 to 18, shortest first, as far as bytes have
    // arrived.
    for (std::size_t length = shortest; length <= longest && length <= buffer_.size(); ++length) {
      const EafBytes candidate(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length));
      if (auto frame = parseEafFrame(candidate)) {
        frames.push_back(std::move(*frame));
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length));
        taken = true;
        break;
      }
    }
    if (taken) continue;
    // A frame may still complete; past the longest length none can start here.
    if (buffer_.size() < longest) break;
    // Dropping a single byte lets a real frame that starts inside the rejected bytes still be
    // found.
    buffer_.erase(buffer_.begin());
  }
  return frames;
}

}  // namespace orvane::equipment
