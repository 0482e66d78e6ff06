#include "user_data/feature_services/core/nexstar_position.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.remove_suffix(1);
  return text;
}

std::optional<double> turnDegrees(std::string_view part) {
  part = trimmed(part);
  // A 32-bit value has at most 8 digits; more cannot be a position.
  if (part.empty() || part.size() > 8) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : part) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0'
                      : (c >= 'a' && c <= 'f')                         ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                         ? c - 'A' + 10
                                                                       : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  const double turn = part.size() < 5 ? 65536.0 : 4294967296.0;
  return static_cast<double>(value) / turn * 360.0;
}

}  // namespace

std::optional<std::pair<double, double>> parseNexStarPosition(std::string_view reply) {
  std::string text;
  for (const char c : reply) {
    if (c != '#') text += c;
  }
  const std::string_view body = trimmed(text);
  const std::size_t comma = body.find(',');
  if (comma == std::string_view::npos || body.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
  const std::optional<double> first = turnDegrees(body.substr(0, comma));
  const std::optional<double> second = turnDegrees(body.substr(comma + 1));
  if (!first || !second) return std::nullopt;
  return std::make_pair(*first, *second);
}

}  // namespace orvane::user_data
