// Fuzzes the reading of ISO-8601 date-time text (DateTime::parse), which takes
// times from files, web answers and users. Text it cannot read must fail with
// DateTimeFormatError alone, tryParse must agree with parse, and a value it
// reads must print to text that reads back as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "support/finding.h"

namespace {

using orvane::base::DateTime;
using orvane::base::DateTimeFormatError;
using orvane::fuzz::finding;

void expectReadsBack(const DateTime& value, const std::string& text) {
  std::optional<DateTime> again;
  try {
    again = DateTime::parse(text);
  } catch (const DateTimeFormatError& error) {
    finding("printed text does not read back: " + std::string(error.what()));
  }
  if (*again != value) finding("\"" + text + "\" reads back as " + again->toIso8601String());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Text without a zone is read in the device zone; one with summer time and
  // old offsets in odd seconds keeps the gap and overlap paths in play.
  ::setenv("TZ", "Europe/Berlin", 1);
  ::tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<DateTime> parsed;
  try {
    parsed = DateTime::parse(text);
  } catch (const DateTimeFormatError&) {
  }
  if (DateTime::tryParse(text) != parsed) finding("tryParse and parse disagree");
  if (!parsed) return 0;
  expectReadsBack(*parsed, parsed->toIso8601String());
  expectReadsBack(*parsed, parsed->toString());
  const DateTime utc = parsed->toUtc();
  expectReadsBack(utc, utc.toIso8601String());
  return 0;
}
