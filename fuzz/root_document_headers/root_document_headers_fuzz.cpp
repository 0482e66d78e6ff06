// Fuzzes the freshness of root documents and the tileset test: the input's
// lines are cache-control, vary, age, date and the body. A kept document
// never outlives the three-hour cap less the margin.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/finding.h"
#include "user_data/threed_tiles/core/root_cache_key.h"
#include "user_data/threed_tiles/core/root_document_expiry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string fields[5];
  for (std::string& field : fields) {
    const std::size_t end = input.find('\n');
    field = std::string(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1'798'747'200));
  const auto expiry = rootDocumentExpiry(
      {.cacheControl = fields[0], .vary = fields[1], .age = fields[2], .date = fields[3]}, now, now);
  if (expiry && (*expiry <= now ||
                 *expiry - now > std::chrono::seconds(kRootDocumentFreshnessCap - kRootDocumentSafetyMargin))) {
    orvane::fuzz::finding("a lifetime outside 1 s .. 8100 s");
  }
  isTilesetRootDocument(fields[4]);
  rootCacheKeyApiKey(fields[4]);
  return 0;
}
