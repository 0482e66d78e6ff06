#include "user_data/threed_tiles/core/root_cache_key.h"

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "user_data/threed_tiles/core/query_parameters.h"

namespace orvane::user_data {

std::string rootCacheKey(std::string_view url, const std::map<std::string, std::string>& headers) {
  nlohmann::json key = nlohmann::json::array({std::string(url)});
  for (const auto& [name, value] : headers) key.push_back(nlohmann::json::array({name, value}));  // std::map: sorted
  // Header values come from the page and may hold any bytes: replace what is no UTF-8.
  return key.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string rootCacheKeyApiKey(std::string_view cacheKey) {
  const nlohmann::json key = base::parseJsonOrDiscarded(cacheKey);
  if (!key.is_array() || key.empty() || !key.front().is_string()) return "";
  return urlQueryParameter(key.front().get_ref<const std::string&>(), "key").value_or("");
}

}  // namespace orvane::user_data
