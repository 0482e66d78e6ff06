/*
 * Spreads tiles over a source's subdomains by rotation and keeps recently failed ones as a last
 * resort.
 */
#include "map/engines/core/tile_host_order.h"

namespace orvane::map {

std::vector<std::optional<std::string>> tileHostOrder(const std::vector<std::string>& subdomains, int x, int y,
                                                       const std::function<bool(const std::string&)>& failedRecently) {
  if (subdomains.empty()) return {std::nullopt};
  const auto n = static_cast<long long>(subdomains.size());
  // Widened first so that x + y cannot overflow; adding n lifts a negative remainder. With n = 4,
  // a sum of 11 starts at 3 and -3 at 1.
  const long long first = ((static_cast<long long>(x) + y) % n + n) % n;
  std::vector<std::optional<std::string>> fresh;
  std::vector<std::optional<std::string>> failed;
  for (long long i = 0; i < n; ++i) {
    const std::string& subdomain = subdomains[static_cast<std::size_t>((first + i) % n)];
    (failedRecently && failedRecently(subdomain) ? failed : fresh).emplace_back(subdomain);
  }
  fresh.insert(fresh.end(), failed.begin(), failed.end());
  return fresh;
}

}  // namespace orvane::map
