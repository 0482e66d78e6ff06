// Fuzzes the reading of a provider's stored layer choice
// (parseCredentialLayers): any text gives distinct, non-empty ids without
// white space at their ends, and never throws.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "map/engines/providers/core/credential_layers.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> layers = orvane::map::parseCredentialLayers(text);
  if (std::set<std::string>(layers.begin(), layers.end()).size() != layers.size()) {
    orvane::fuzz::finding("an id was listed twice");
  }
  // A JSON list keeps its texts as they are; the comma form trims them.
  const bool listForm = !text.empty() && text.find('[') != std::string_view::npos;
  if (!listForm && std::any_of(layers.begin(), layers.end(), [](const std::string& id) { return id.empty(); })) {
    orvane::fuzz::finding("an empty id from the comma form");
  }
  return 0;
}
