#pragma once

#include <map>
#include <string>
#include <vector>

namespace orvane::user_data {

// The icon category keys of the server markers (in the layer's order), each
// mapped to the icon id of the first marker that brought it: the layer draws
// one icon per key.
std::map<std::string, int> serverMarkerIconKeys(const std::vector<int>& iconIds);

}  // namespace orvane::user_data
