/*
 * Keeps a group's tool order in the preferences under a key per group, and merges a stored order
 * with the catalogue's. Stored ids come first in their own order; tools missing from them are then
 * slotted in beside their catalogue neighbours, so a stale or partial list still gives a complete
 * order.
 */
#include "home/front_page/tool_group_order.h"

#include <algorithm>
#include <set>

#include "platform/core/preferences.h"

namespace orvane::home {

std::string toolGroupOrderKey(const std::string& groupId) { return "tool_card_page_order_" + groupId; }

std::vector<std::string> readToolGroupOrder(const std::string& groupId) {
  return platform::Preferences::instance().getStringList(toolGroupOrderKey(groupId)).value_or(std::vector<std::string>{});
}

void storeToolGroupOrder(const std::string& groupId, const std::vector<std::string>& order) {
  platform::Preferences::instance().setStringList(toolGroupOrderKey(groupId), order);
}

std::vector<std::string> orderToolCards(const std::vector<std::string>& catalogueOrder,
                                        const std::vector<std::string>& stored) {
  const std::set<std::string> listed(catalogueOrder.begin(), catalogueOrder.end());
  std::vector<std::string> order;
  std::set<std::string> placed;
  for (const std::string& id : stored) {
    if (listed.contains(id) && placed.insert(id).second) order.push_back(id);
  }
  if (order.empty()) return catalogueOrder;
  // With catalogue a, b, c, d and stored c, a, the order starts as c, a; b goes after a and d
  // after c, giving c, d, a, b.
  for (std::size_t i = 0; i < catalogueOrder.size(); ++i) {
    const std::string& id = catalogueOrder[i];
    if (placed.contains(id)) continue;
    // After the nearest catalogue predecessor already placed, else at the front.
    auto at = order.begin();
    for (std::size_t j = i; j-- > 0;) {
      if (const auto found = std::find(order.begin(), order.end(), catalogueOrder[j]); found != order.end()) {
        at = found + 1;
        break;
      }
    }
    order.insert(at, id);
    placed.insert(id);
  }
  return order;
}

}  // namespace orvane::home
