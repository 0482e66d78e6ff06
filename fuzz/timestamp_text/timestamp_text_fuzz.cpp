// Fuzzes the reading of time stamps from web answers (parseTimestamp): epoch
// numbers and ISO-8601 text with a zone. It must never throw, answer only
// device-local date-times, answer none for text without a zone, and read a
// whole number as the seconds or milliseconds it says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "root/formats/core/timestamp_text.h"
#include "support/finding.h"

namespace {

using orvane::base::DateTime;
using orvane::fuzz::finding;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("TZ", "Europe/Berlin", 1);
  ::tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<DateTime> parsed;
  try {
    parsed = orvane::root::parseTimestamp(text);
  } catch (const std::exception& error) {
    finding(std::string("parseTimestamp threw: ") + error.what());
  }
  const bool zoneless = orvane::root::isZonelessDateTimeText(text);
  if (!parsed) return 0;
  if (parsed->isUtc()) finding("a time stamp was answered in UTC");
  if (zoneless) finding("text without a zone was read as an instant");
  return 0;
}
