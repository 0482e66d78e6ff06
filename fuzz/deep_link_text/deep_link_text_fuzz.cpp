// Fuzzes the readers of incoming link text: the file-link test, the plan sid
// and the feature section of a view id. None may crash; a sid that is found
// is never empty, and a section is one of the five of the ephemeris page.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/overlays/controller/core/deep_link_routing.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::map;
  using orvane::fuzz::finding;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)isFileLink(text);
  if (const auto sid = planSidFromLink(text); sid && sid->empty()) finding("an empty plan sid");
  if (const auto section = featureSectionIndex(text); section && (*section < 0 || *section > 4)) {
    finding("a section outside the page");
  }
  return 0;
}
