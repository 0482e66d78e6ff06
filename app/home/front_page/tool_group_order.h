#pragma once

#include <string>
#include <vector>

namespace orvane::home {

// The preference under which a tool group keeps its order of tools.
std::string toolGroupOrderKey(const std::string& groupId);

// The stored order of the group's tools (a list of tool ids), empty when
// none is stored.
std::vector<std::string> readToolGroupOrder(const std::string& groupId);
void storeToolGroupOrder(const std::string& groupId, const std::vector<std::string>& order);

// The group's tools in the stored order: the stored ids that the group lists,
// then the group's other tools in their default order.
std::vector<std::string> mergeToolGroupOrder(const std::vector<std::string>& stored,
                                             const std::vector<std::string>& defaultOrder);

}  // namespace orvane::home
