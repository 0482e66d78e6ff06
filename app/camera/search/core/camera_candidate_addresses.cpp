#include "camera/search/core/camera_candidate_addresses.h"

#include <optional>
#include <unordered_set>

namespace orvane::camera {

namespace {

// Nine digits at most keep the number inside an int.
std::optional<int> readInteger(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::vector<std::string_view> splitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

}  // namespace

std::vector<std::string> cameraCandidateAddresses(std::string_view ownAddress) {
  const std::vector<std::string_view> parts = splitAtDots(ownAddress);
  if (parts.size() != 4) return {};
  const std::optional<int> a = readInteger(parts[0]);
  const std::optional<int> b = readInteger(parts[1]);
  const std::optional<int> c = readInteger(parts[2]);
  if (!a || !b || !c) return {};

  std::vector<std::string> candidates{
      "192.168.122.1", std::string(parts[0]) + "." + std::string(parts[1]) + "." + std::string(parts[2]) + ".1"};
  const std::string ab = std::to_string(*a) + "." + std::to_string(*b) + ".";
  std::vector<std::string> subnets;
  const bool privateBlock = (*a == 192 && *b == 168) || (*a == 172 && *b >= 16 && *b <= 31) || *a == 10;
  if (privateBlock) {
    for (int third = *c & ~3; third <= (*c | 3); ++third) subnets.push_back(ab + std::to_string(third));
  } else {
    subnets.push_back(ab + std::to_string(*c));
  }
  for (const std::string& subnet : subnets) {
    for (int host = 1; host <= 254; ++host) candidates.push_back(subnet + "." + std::to_string(host));
  }
  if (*a == 192 && *b == 168) {
    for (int third = 0; third <= 255; ++third) candidates.push_back("192.168." + std::to_string(third) + ".1");
  }

  std::vector<std::string> result;
  std::unordered_set<std::string> seen{std::string(ownAddress)};
  for (std::string& candidate : candidates) {
    if (seen.insert(candidate).second) result.push_back(std::move(candidate));
  }
  return result;
}

}  // namespace orvane::camera
