#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace orvane::planning {

// The built-in showers' names in the application's languages, by locale
// name ("en", "zh_Hant") and then by three-letter code.
using MeteorShowerNameTable = std::map<std::string, std::map<std::string, std::string>, std::less<>>;
const MeteorShowerNameTable& meteorShowerNameTable();

// The name of the shower `code` for a locale name ("pt_BR"): the locale's
// map, else its language part's ("pt"), else the English one; the English
// name when the chosen map lacks the code, the code itself when that lacks
// it too.
std::string meteorShowerName(std::string_view code, std::string_view localeName);

}  // namespace orvane::planning
