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

// The group's tools in the stored order: without a stored list (or with an
// empty one) the catalogue order; otherwise the stored ids that the group
// lists, in that order (each once), and every other tool inserted right after
// the nearest tool before it in the catalogue order that is already placed,
// or at the front when there is none.
std::vector<std::string> orderToolCards(const std::vector<std::string>& catalogueOrder,
                                        const std::vector<std::string>& stored);

}  // namespace orvane::home
