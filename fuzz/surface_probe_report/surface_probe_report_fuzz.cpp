// Fuzzes the reader of the 3D view's surface report and the classification
// that follows it. Refusals are SurfaceProbeReportError only; a report read
// has finite surfaces, and a roof or bridge stands more than 2.5 m above its
// ground.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/engines/core/surface_probe.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::map;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SurfaceProbeReport report;
  try {
    report = parseSurfaceProbeReport(text);
  } catch (const SurfaceProbeReportError&) {
    return 0;
  }
  for (const double surface : report.surfaces) {
    if (!std::isfinite(surface)) orvane::fuzz::finding("a non-finite surface was kept");
  }
  for (const std::optional<double> dem : {std::optional<double>(), std::optional<double>(100.0)}) {
    const SurfaceClassification c = classifySurfaceProbe(report, dem);
    const bool structure = c.kind == SurfaceKind::roof || c.kind == SurfaceKind::bridge;
    if (structure && (!c.top || !c.ground || *c.top - *c.ground <= kStructureThresholdM)) {
      orvane::fuzz::finding("a structure that does not stand above its ground");
    }
    if (c.kind == SurfaceKind::disagree && !dem) orvane::fuzz::finding("disagreement without a model height");
  }
  return 0;
}
