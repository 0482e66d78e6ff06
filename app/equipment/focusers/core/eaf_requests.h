#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "equipment/focusers/core/eaf_frame.h"
#include "equipment/focusers/core/eaf_status.h"

namespace orvane::equipment {

// The properties an EAF focuser answers reads of.
inline constexpr std::uint8_t kEafPropertyLed = 0x1F;
inline constexpr std::uint8_t kEafPropertyName = 0x04;

// The requests to an EAF focuser, each with the sequence it is sent under.
// Positions go as 4 bytes big-endian (masked to 32 bits), the maximum step
// as 2 bytes big-endian, flags as one byte.
// The unlock request always goes under sequence 0, the key's characters as
// its payload.
EafFrame eafUnlockRequest(const std::string& key);
EafFrame eafStatusRequest(std::uint8_t sequence);
EafFrame eafMoveRequest(std::uint8_t sequence, long long position);
EafFrame eafSettingsRequest(std::uint8_t sequence, int flags, int maxStep, long long position);
EafFrame eafLedRequest(std::uint8_t sequence, bool on);
EafFrame eafPropertyRequest(std::uint8_t sequence, std::uint8_t property);

// What a reply payload says. A status needs 28 bytes (raw = the payload);
// the light's byte needs 2; a name needs 6 and is the printable ASCII from
// offset 5, trimmed of blanks. Shorter: none, none, "".
std::optional<EafStatus> eafStatusFromPayload(const EafBytes& payload);
std::optional<bool> eafLedFromPayload(const EafBytes& payload);
std::string eafNameFromPayload(const EafBytes& payload);

}  // namespace orvane::equipment
