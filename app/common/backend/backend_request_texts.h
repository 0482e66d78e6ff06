#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::common::inline backend {

// The failure text of a decoded backend answer: its "error" written as text
// when not empty, else its "message" when not empty, else none.
std::optional<std::string> backendErrorText(const nlohmann::json& answer);

// The value of the "X-Orvane-Device-Name" header: the name as it is when every
// character is printable ASCII (32..126), else "u8:" and the name's UTF-8
// bytes percent-encoded like a URI component.
std::string deviceNameHeaderValue(std::string_view deviceName);

}  // namespace orvane::common::backend
