// Fuzzes the model-run metadata reader: any text reads as run times, as none,
// or fails with ModelRunMetaError; run times read back as whole UTC seconds
// and give a reference hour of the form "HHZ".
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "weather/forecast/core/model_run_meta.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto info = parseModelRunMeta(text);
    if (!info) return 0;
    if (!info->initialisedAt.isUtc() || !info->availableAt.isUtc()) orvane::fuzz::finding("run times not in UTC");
    if (info->initialisedAt.microsecondsSinceEpoch() % 1000000 != 0) orvane::fuzz::finding("a fraction of a second");
    const std::string ref = modelRunHourText(*info);
    if (ref.size() != 3 || ref.back() != 'Z') orvane::fuzz::finding("reference hour " + ref);
    (void)nextModelRunAt(*info);
  } catch (const ModelRunMetaError&) {
  }
  return 0;
}
