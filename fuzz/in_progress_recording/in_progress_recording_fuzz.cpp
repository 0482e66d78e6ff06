// Fuzzes the reading of the running recording's stored record, which a
// process that ended mid-recording leaves behind in the preference file.
// Reading never throws; a record read with a start time writes back to text
// that reads as the same activity, start and samples.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "user_data/tracks/core/in_progress_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::user_data;
  const auto record = decodeInProgressRecording(text);
  if (!record) return 0;
  if (record->samples.size() > record->entryCount) orvane::fuzz::finding("more samples than entries");
  if (!record->startedAt) return 0;
  const auto again = decodeInProgressRecording(
      encodeInProgressRecording(record->activityName.value_or(""), *record->startedAt, record->samples));
  if (!again || !again->startedAt || *again->startedAt != record->startedAt->toUtc() ||
      again->samples.size() != record->samples.size()) {
    orvane::fuzz::finding("a record does not read back");
  }
  return 0;
}
