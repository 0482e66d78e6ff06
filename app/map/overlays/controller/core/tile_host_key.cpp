/*
 * Reduces a tile address to the key that groups the sub-hosts of one service. The host is cut out
 * of the address, split into lower-cased labels, and the last two or three of them are joined
 * again.
 */
#include "map/overlays/controller/core/tile_host_key.h"

#include <array>
#include <cctype>
#include <vector>

namespace orvane::map {
namespace {

// The authority's host part: after the scheme, before the path, query,
// fragment and port, after any user information.
std::string_view hostOf(std::string_view uri) {
  if (const auto scheme = uri.find("://"); scheme != std::string_view::npos) uri = uri.substr(scheme + 3);
  // The path goes before the "@" and ":" searches, so that such characters inside a path or query
  // are not taken for user information or a port.
  uri = uri.substr(0, uri.find_first_of("/?#"));
  if (const auto at = uri.rfind('@'); at != std::string_view::npos) uri = uri.substr(at + 1);
  return uri.substr(0, uri.find(':'));
}

std::string joined(const std::vector<std::string>& labels, std::size_t from) {
  std::string key;
  for (std::size_t i = from; i < labels.size(); ++i) {
    if (!key.empty()) key += '.';
    key += labels[i];
  }
  return key;
}

}  // namespace

std::string tileHostKey(std::string_view uri) {
  std::vector<std::string> labels;
  std::string label;
  for (const char c : hostOf(uri)) {
    if (c == '.') {
      if (!label.empty()) labels.push_back(std::move(label));
      // A moved-from string has an unspecified value; clear() makes it empty again for the next
      // label.
      label.clear();
    } else {
      label += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (!label.empty()) labels.push_back(std::move(label));
  // Beyond this line there are at least three labels, which keeps the size() - 3 below from
  // wrapping around.
  if (labels.size() <= 2) return joined(labels, 0);
  static constexpr std::array<std::string_view, 4> kChineseSecondLevel{"com.cn", "gov.cn", "net.cn", "org.cn"};
  const std::string lastTwo = joined(labels, labels.size() - 2);
  for (const std::string_view suffix : kChineseSecondLevel) {
    // "t0.maps.gov.cn" gives "maps.gov.cn", whereas "a.tile.example.com" gives "example.com".
    if (lastTwo == suffix) return joined(labels, labels.size() - 3);
  }
  return lastTwo;
}

}  // namespace orvane::map
