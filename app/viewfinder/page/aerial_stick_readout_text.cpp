/*
 * Writes yaw as a rounded turn rate and passes a readout of another kind to the speed formatter.
 */
#include "viewfinder/page/aerial_stick_readout_text.h"

#include "base/number_text.h"
#include "common/format/value_formatters.h"

namespace orvane::viewfinder {

std::string stickReadoutText(const StickReadout& readout) {
  if (readout.kind == StickReadoutKind::yawDegPerSecond) return base::roundedText(readout.value) + "°/s";
  return common::formatSpeed(readout.value);
}

}  // namespace orvane::viewfinder
