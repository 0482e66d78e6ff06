// Fuzzes the HTTP "date" header reader on any text; an instant read must lie
// within the years the header can name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/http_date.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::base;
  const auto date = parseHttpDate(std::string_view(reinterpret_cast<const char*>(data), size));
  if (date && date->millisecondsSinceEpoch() > orvane::base::DateTime::utc(10000).millisecondsSinceEpoch()) {
    orvane::fuzz::finding("a date beyond the year 9999");
  }
  return 0;
}
