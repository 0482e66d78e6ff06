/*
 * Fills the alignment map port with the backend peak query as its peaksInBox function.
 */
#include "root/startup/install_common_alignment_peaks.h"

#include "common/alignment/ports.h"
#include "common/markers/backend_peak_query.h"

namespace orvane::root {

void installAlignmentPeakPorts() { common::alignmentMapPort.fill({.peaksInBox = common::fetchPeaksInBox}); }

}  // namespace orvane::root
