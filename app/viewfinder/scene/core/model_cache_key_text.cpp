#include "viewfinder/scene/core/model_cache_key_text.h"

#include <algorithm>

#include "base/base64_text.h"

namespace orvane::viewfinder {

std::optional<std::string> modelCacheKeyBytes(std::string_view text) {
  std::string standard(text);
  // The standard alphabet's two symbols stand where the URL-safe one has
  // "-" and "_"; a text that already uses "+" or "/" is not URL-safe.
  if (standard.find_first_of("+/") != std::string::npos) return std::nullopt;
  std::replace(standard.begin(), standard.end(), '-', '+');
  std::replace(standard.begin(), standard.end(), '_', '/');
  while (standard.size() % 4 != 0) standard += '=';
  std::optional<std::string> bytes = base::decodeBase64(standard);
  if (!bytes || bytes->size() != kModelCacheKeyBytes) return std::nullopt;
  return bytes;
}

}  // namespace orvane::viewfinder
