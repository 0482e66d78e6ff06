/*
 * Parses message text as JSON, returning a discarded value instead of throwing on malformed input.
 */
#include <nlohmann/json.hpp>

using nlohmann::json;

json readMessage(const std::string& text) {
  return json::parse(text, nullptr,
                     false);
}
