// Fuzzes the readers of incoming link text: the file-link test, the plan sid,
// the feature section of a view id and the time text. None may crash; a sid
// that is found is never empty, a section is one of the five of the
// ephemeris page, and a time read as an instant lies in the date range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/overlays/controller/core/deep_link_routing.h"
#include "map/overlays/controller/core/link_time_text.h"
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
  if (const auto time = readLinkTimeText(text)) {
    if (const auto* ms = std::get_if<std::int64_t>(&*time);
        ms && (*ms > orvane::base::DateTime::kMaxMicrosecondsSinceEpoch / 1000 ||
               *ms < orvane::base::DateTime::kMinMicrosecondsSinceEpoch / 1000)) {
      finding("an instant outside the date range");
    }
  }
  return 0;
}
