#include "translation/core/translation_catalog_entry.h"

namespace orvane::translation {

std::string translationTextId(std::string_view messageNamespace, std::string_view key) {
  std::string id;
  id.reserve(messageNamespace.size() + 1 + key.size());
  id.append(messageNamespace).append(":").append(key);
  return id;
}

}  // namespace orvane::translation
