#include "map/engines/providers/core/credential_layers.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/text_trim.h"

namespace orvane::map {
namespace {

void addOnce(std::vector<std::string>& layers, std::string layer) {
  if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(std::move(layer));
}

}  // namespace

std::vector<std::string> parseCredentialLayers(std::string_view text) {
  std::vector<std::string> layers;
  const nlohmann::json decoded = base::parseJsonOrDiscarded(text);
  if (decoded.is_array() && std::all_of(decoded.begin(), decoded.end(), [](const auto& e) { return e.is_string(); })) {
    for (const auto& element : decoded) addOnce(layers, element.get<std::string>());
    return layers;
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
    const std::string_view name = base::trimmedText(text.substr(start, end - start));
    if (!name.empty()) addOnce(layers, std::string(name));
    start = end + 1;
  }
  return layers;
}

}  // namespace orvane::map
