#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::map {

// The order in which a tile's subdomains are tried: none (one try without a
// subdomain) for a source without subdomains; else all n in rotation from
// index (x + y) mod n, those that `failedRecently` names moved to the end in
// the same rotation order.
std::vector<std::optional<std::string>> tileHostOrder(const std::vector<std::string>& subdomains, int x, int y,
                                                       const std::function<bool(const std::string&)>& failedRecently);

}  // namespace orvane::map
