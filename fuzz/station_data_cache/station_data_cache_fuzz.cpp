// Fuzzes the reader of an archive row of the backend's element-set
// catalogues on any text: a row is read or not, and a row read always has its
// id and catalogue file address.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aerospace/satellites/core/station_data_cache.h"
#include "base/json_parse.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json value = orvane::base::parseJsonOrDiscarded(text);
  if (value.is_discarded()) return 0;
  if (const auto row = stationDataCacheFromJson(value)) {
    if (row->objectId.empty() || row->activeUrl.empty()) orvane::fuzz::finding("a row without id or file");
  }
  return 0;
}
