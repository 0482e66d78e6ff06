/*
 * Condenses a finished property sweep into one line of text, counting its entries in a single
 * pass.
 */
#include "camera/report/core/capability_sweep.h"

namespace orvane::camera {

std::string capabilitySweepSummary(const CapabilitySweep& sweep) {
  int described = 0;
  int settable = 0;
  for (const auto& [code, entry] : sweep.entries) {
    if (entry.described()) ++described;
    if (entry.settable()) ++settable;
  }
  // Taken from the entries, not from codesAsked, so described and refused always add up to the
  // number of entries.
  const int refused = static_cast<int>(sweep.entries.size()) - described;
  // The cast truncates: 1999 microseconds print as 1ms.
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sweep.elapsed).count();
  std::string text = std::to_string(described) + " described, " + std::to_string(settable) + " settable, " +
                     std::to_string(refused) + " refused, of " + std::to_string(sweep.codesAsked) + " asked in " +
                     std::to_string(milliseconds) + "ms";
  if (sweep.stopReason) text += " — stopped: " + *sweep.stopReason;
  return text;
}

}  // namespace orvane::camera
