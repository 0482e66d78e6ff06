/*
 * Brings UUID texts to one lowercase full form, so that comparing them is plain text comparison,
 * and cuts that form down again for display.
 */
#include "platform/services/ble/core/ble_uuid.h"

#include <algorithm>
#include <cctype>

namespace orvane::platform {

namespace {

constexpr std::string_view kBaseUuidTail = "-0000-1000-8000-00805f9b34fb";

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool allHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::string expandBleUuid(std::string_view uuid) {
  while (!uuid.empty() && isBlank(uuid.front())) uuid.remove_prefix(1);
  while (!uuid.empty() && isBlank(uuid.back())) uuid.remove_suffix(1);
  std::string text(uuid);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  // Runs after lower-casing, so "0X" goes too. " 0xFE77 " becomes "fe77" here and
  // "0000fe77-0000-1000-8000-00805f9b34fb" below.
  if (text.starts_with("0x")) text.erase(0, 2);
  if (text.size() == 4 && allHex(text)) return "0000" + text + std::string(kBaseUuidTail);
  if (text.size() == 8 && allHex(text)) return text + std::string(kBaseUuidTail);
  return text;
}

bool isFullBleUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Groups of 8, 4, 4 and 4 digits put the dashes at 8, 13, 18 and 23; the last 12 digits end at
    // 36.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !allHex(text.substr(i, 1))) return false;
  }
  return true;
}

bool bleUuidEquals(std::string_view a, std::string_view b) { return expandBleUuid(a) == expandBleUuid(b); }

std::string shortBleUuid(const BleUuid& uuid) {
  const std::string_view text = uuid.text;
  // The length is 8 + 28 = 36. The comparison is case-sensitive, so it relies on the lowercase
  // form; a 32-bit UUID such as "1234fe77-..." is returned whole.
  if (text.size() == 8 + kBaseUuidTail.size() && text.starts_with("0000") && text.ends_with(kBaseUuidTail)) {
    return std::string(text.substr(4, 4));
  }
  return uuid.text;
}

std::string bleUuidShortId(std::string_view uuid) {
  // substr throws when its start lies beyond the end, so short texts leave first. A text of six
  // characters gives its last two.
  if (uuid.size() <= 4) return {};
  return std::string(uuid.substr(4, 4));
}

}  // namespace orvane::platform
