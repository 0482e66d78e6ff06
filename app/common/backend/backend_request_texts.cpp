#include "common/backend/backend_request_texts.h"

#include <cctype>

namespace orvane::common::inline backend {
namespace {

// A member's text form: a text as it is, any other value as JSON; empty for
// an absent member or null.
std::string memberText(const nlohmann::json& answer, const char* key) {
  const auto found = answer.find(key);
  if (found == answer.end() || found->is_null()) return {};
  if (found->is_string()) return found->get<std::string>();
  return found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The characters a URI component keeps unescaped.
bool unreservedInComponent(unsigned char byte) {
  if (byte >= 0x80) return false;
  if (std::isalnum(byte)) return true;
  switch (byte) {
    case '-': case '_': case '.': case '!': case '~': case '*': case '\'': case '(': case ')': return true;
    default: return false;
  }
}

}  // namespace

std::optional<std::string> backendErrorText(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  if (std::string error = memberText(answer, "error"); !error.empty()) return error;
  if (std::string message = memberText(answer, "message"); !message.empty()) return message;
  return std::nullopt;
}

std::string deviceNameHeaderValue(std::string_view deviceName) {
  bool plain = true;
  for (const char c : deviceName) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte > 126) plain = false;
  }
  if (plain) return std::string(deviceName);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string value = "u8:";
  for (const char c : deviceName) {
    const auto byte = static_cast<unsigned char>(c);
    if (unreservedInComponent(byte)) {
      value += c;
    } else {
      value += '%';
      value += kHex[byte >> 4];
      value += kHex[byte & 0x0F];
    }
  }
  return value;
}

}  // namespace orvane::common::backend
