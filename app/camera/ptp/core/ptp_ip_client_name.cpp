/*
 * Normalises a computer name, cuts it by characters and appends a fixed suffix, with a fixed name
 * for blank input.
 */
#include "camera/ptp/core/ptp_ip_client_name.h"

#include <cstddef>

#include "base/text_trim.h"

namespace orvane::camera {

namespace {

constexpr std::size_t kNameCharacters = 37;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string ptpIpClientNameFor(std::string_view deviceName) {
  std::string collapsed;
  for (const char c : base::trimmedText(deviceName)) {
    if (!isBlank(c)) {
      collapsed += c;
    } else if (collapsed.empty() || collapsed.back() != ' ') {
      collapsed += ' ';
    }
  }
  if (collapsed.empty()) return "Orvane";
  // Characters, not bytes: a UTF-8 sequence is never split.
  std::size_t characters = 0;
  std::size_t end = 0;
  while (end < collapsed.size()) {
    // The count rises only at a character's first byte, so the loop stops where the 38th begins
    // and the 37th keeps all its bytes.
    if (!isContinuation(collapsed[end]) && characters++ == kNameCharacters) break;
    ++end;
  }
  collapsed.resize(end);
  return collapsed + " via Orvane";
}

}  // namespace orvane::camera
