#pragma once

#include <map>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The memory cache key of a root document request: the JSON text of a list
// whose first element is the URL (every query parameter, the API key among
// them) and whose further elements are [name, value] pairs of the forwarded
// headers, sorted by name.
std::string rootCacheKey(std::string_view url, const std::map<std::string, std::string>& headers);

// The "key" query parameter of the URL inside a cache key; "" when the key
// cannot be read or its URL has none.
std::string rootCacheKeyApiKey(std::string_view cacheKey);

}  // namespace orvane::user_data
