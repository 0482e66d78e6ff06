/*
 * Builds the request frames for an EAF focuser and reads its reply payloads. The builders keep no
 * state, so the caller chooses the sequence numbers. The readers check only the size and then use
 * fixed offsets; they cannot tell one kind of reply from another, so the caller must pick the
 * reader that matches its request.
 */
#include "equipment/focusers/core/eaf_requests.h"

namespace orvane::equipment {

namespace {

// Every command payload opens with these two bytes.
constexpr std::uint8_t kLead0 = 0x7E;
constexpr std::uint8_t kLead1 = 0x5A;
constexpr std::uint8_t kStatusQuery = 0x01;
constexpr std::uint8_t kPropertyRead = 0x02;
constexpr std::uint8_t kPositionWrite = 0x03;
constexpr std::uint8_t kLedWrite = 0x20;

constexpr std::size_t kStatusSize = 28;
constexpr std::size_t kLedSize = 2;
constexpr std::size_t kNameSize = 6;
constexpr std::size_t kNameStart = 5;

// Highest byte first: 300000 goes out as 00 04 93 e0. A negative position wraps, so -1 becomes ff
// ff ff ff.
void appendPosition(EafBytes& out, long long position) {
  const auto value = static_cast<std::uint32_t>(position);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

EafFrame command(std::uint8_t sequence, EafBytes payload) {
  return EafFrame{kEafToFocuser, sequence, kEafOpCommand, std::move(payload)};
}

}  // namespace

EafFrame eafUnlockRequest(const std::string& key) {
  return EafFrame{kEafToFocuser, 0, kEafOpUnlock, EafBytes(key.begin(), key.end())};
}

EafFrame eafStatusRequest(std::uint8_t sequence) {
  return EafFrame{kEafToFocuser, sequence, kEafOpStatus, {kLead0, kLead1, kStatusQuery}};
}

EafFrame eafMoveRequest(std::uint8_t sequence, long long position) {
  EafBytes payload{kLead0, kLead1, kPositionWrite, 0x01, 0x00};
  appendPosition(payload, position);
  return command(sequence, std::move(payload));
}

EafFrame eafSettingsRequest(std::uint8_t sequence, int flags, int maxStep, long long position) {
  // Shares the write code with a move; the fourth byte, 0 here and 1 there, tells them apart.
  EafBytes payload{kLead0, kLead1, kPositionWrite, 0x00, 0x00};
  appendPosition(payload, position);
  // Only the low 16 bits of maxStep are sent: 60000 becomes ea 60, while 70000 would arrive as
  // 4464.
  payload.insert(payload.end(), {0x01, 0x00, 0x00, static_cast<std::uint8_t>(flags),
                                 static_cast<std::uint8_t>(maxStep >> 8), static_cast<std::uint8_t>(maxStep)});
  return command(sequence, std::move(payload));
}

EafFrame eafLedRequest(std::uint8_t sequence, bool on) {
  return command(sequence, {kLead0, kLead1, kLedWrite, static_cast<std::uint8_t>(on ? 1 : 0)});
}

EafFrame eafPropertyRequest(std::uint8_t sequence, std::uint8_t property) {
  return command(sequence, {kLead0, kLead1, kPropertyRead, property});
}

std::optional<EafStatus> eafStatusFromPayload(const EafBytes& payload) {
  if (payload.size() < kStatusSize) return std::nullopt;
  EafStatus status;
  status.moving = payload[1] != 0;
  // The top byte is widened before its shift, as 0x80 shifted by 24 would not fit an int. The
  // result is therefore never negative.
  status.position = (static_cast<long long>(payload[2]) << 24) | (payload[3] << 16) | (payload[4] << 8) | payload[5];
  status.flags = payload[8];
  status.maxStep = (payload[10] << 8) | payload[11];
  status.raw = payload;
  return status;
}

std::optional<bool> eafLedFromPayload(const EafBytes& payload) {
  if (payload.size() < kLedSize) return std::nullopt;
  return payload[1] != 0;
}

std::string eafNameFromPayload(const EafBytes& payload) {
  if (payload.size() < kNameSize) return {};
  std::string name;
  for (std::size_t i = kNameStart; i < payload.size(); ++i) {
    // Unprintable bytes are skipped rather than ending the name, and blanks are trimmed only
    // afterwards.
    if (payload[i] >= 32 && payload[i] <= 126) name += static_cast<char>(payload[i]);
  }
  const auto first = name.find_first_not_of(' ');
  // A name of blanks alone ends here; substr would throw if given npos as its start.
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace orvane::equipment
