#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::equipment {

using EafBytes = std::vector<std::uint8_t>;

// Which way an EAF frame goes.
inline constexpr std::uint8_t kEafToFocuser = 0;
inline constexpr std::uint8_t kEafFromFocuser = 1;

// The ops of EAF frames. A reply's op 0 is success; the focuser also sends
// it unprompted when its button is pressed during pairing.
inline constexpr std::uint8_t kEafOpUnlock = 0;
inline constexpr std::uint8_t kEafOpSuccess = 0;
inline constexpr std::uint8_t kEafOpCommand = 2;
inline constexpr std::uint8_t kEafOpStatus = 3;
// The focuser does not know the key: its button must be pressed.
inline constexpr std::uint8_t kEafOpWaitingForButton = 0x9B;

// The most payload bytes a frame carries (its length is one byte).
inline constexpr std::size_t kEafMaxPayload = 255;

// One request to, or reply from, a ZWO EAF focuser over its Bluetooth serial
// characteristic pair. On the wire: direction, payload length, sequence, op,
// the payload, filler (four zeros written, four to ten accepted), then the
// sum of all bytes before it modulo 256.
struct EafFrame {
  std::uint8_t direction = kEafToFocuser;
  // Pairs a reply with its request.
  std::uint8_t sequence = 0;
  std::uint8_t op = 0;
  EafBytes payload;

  bool operator==(const EafFrame&) const = default;
};

// The outcome of one exchange with the focuser, in this order.
enum class EafReplyKind { ok, refused, waitingForButton, timedOut };

// The frame's bytes as written: payload length + 9 bytes. Throws
// std::length_error for a payload above kEafMaxPayload.
EafBytes encodeEafFrame(const EafFrame& frame);

// The frame that `candidate` holds whole, its last byte the checksum; none
// when it is shorter than header, payload and checksum or the sum differs.
// Any filler before the checksum is ignored (the assembler bounds it).
std::optional<EafFrame> parseEafFrame(const EafBytes& candidate);

// "EafFrame(tx seq=7 op=0x3 [7e 5a 01])", for the log.
std::string eafFrameText(const EafFrame& frame);

// The bytes as two lower-case hex digits each, blank-separated: "7e 5a 01".
std::string eafBytesText(const EafBytes& bytes);

// Op 0x9B waits for the button; any other non-zero op refuses; op 0 with
// exactly two payload bytes of which the second is not 0 refuses too;
// anything else is ok.
EafReplyKind classifyEafReply(const EafFrame& frame);

// Cuts frames out of the received byte stream: a frame split over chunks
// comes out after its last chunk, several in one chunk come out in order,
// and bytes that begin no valid frame are dropped one at a time.
class EafFrameAssembler {
 public:
  // The frames completed by `chunk`, in order.
  std::vector<EafFrame> feed(const EafBytes& chunk);
  // The bytes not yet taken as frames.
  const EafBytes& buffered() const { return buffer_; }

 private:
  EafBytes buffer_;
};

}  // namespace orvane::equipment
