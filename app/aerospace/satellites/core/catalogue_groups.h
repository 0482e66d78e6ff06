#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::aerospace {

// A group of the satellite catalogue: its key and English label.
struct CatalogueGroup {
  std::string key;
  std::string label;
  friend bool operator==(const CatalogueGroup&, const CatalogueGroup&) = default;
};

// The groups offered, in the order shown.
const std::vector<CatalogueGroup>& catalogueGroups();

// The group of that key, or a group whose key and label are both `key` when
// the list has none.
CatalogueGroup catalogueGroupByKey(std::string_view key);

// `text` percent-encoded as a URI component: letters, digits and "-_.~"
// stay, every other byte becomes %XX.
std::string percentEncodeComponent(std::string_view text);

// The path and query of a group's element sets at the element-set service:
// "sup-<file>" keys read the supplemental file, "int-<designator>" keys the
// supplemental sets of that launch, any other key the general group. The key
// part is percent-encoded, so a stored key cannot add query fields.
std::string catalogueGroupRequestPath(std::string_view key);

}  // namespace orvane::aerospace
