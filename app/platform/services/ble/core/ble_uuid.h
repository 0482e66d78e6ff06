#pragma once

#include <string>
#include <string_view>

namespace orvane::platform {

// A Bluetooth LE UUID in its full 128-bit lowercase text form
// ("0000fe77-0000-1000-8000-00805f9b34fb"), as advertised or expanded.
struct BleUuid {
  std::string text;

  friend bool operator==(const BleUuid&, const BleUuid&) = default;
};

// The full form of a UUID text: trimmed, lower-cased and stripped of a
// leading "0x"; a 16-bit ("fe77") or 32-bit ("0000fe77") short form placed
// into the Bluetooth base UUID; any other text is kept as it then reads.
std::string expandBleUuid(std::string_view uuid);

// Whether the text is a UUID in its full form: 32 hex digits in groups of
// 8-4-4-4-12 joined by "-" (either case).
bool isFullBleUuid(std::string_view text);

// A BleUuid from any of the forms expandBleUuid reads.
inline BleUuid bleUuid(std::string_view uuid) { return BleUuid{expandBleUuid(uuid)}; }

// Whether two UUID texts name the same UUID once both are expanded.
bool bleUuidEquals(std::string_view a, std::string_view b);

// How log lines print a UUID: the four hex digits of a 16-bit UUID placed
// into the Bluetooth base UUID ("2a19" of "00002a19-0000-1000-8000-00805f9b34fb"),
// any other UUID whole.
std::string shortBleUuid(const BleUuid& uuid);

// The four characters at positions 4 to 7 of a UUID text ("2087" of
// "00002087-3dd4-..."), by which diagnostics list characteristics; shorter
// texts give what they have there.
std::string bleUuidShortId(std::string_view uuid);

}  // namespace orvane::platform
