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

std::vector<std::string> mergeToolGroupOrder(const std::vector<std::string>& stored,
                                             const std::vector<std::string>& defaultOrder) {
  const std::set<std::string> listed(defaultOrder.begin(), defaultOrder.end());
  std::set<std::string> taken;
  std::vector<std::string> order;
  for (const std::string& id : stored) {
    if (listed.contains(id) && taken.insert(id).second) order.push_back(id);
  }
  for (const std::string& id : defaultOrder) {
    if (taken.insert(id).second) order.push_back(id);
  }
  return order;
}

}  // namespace orvane::home
