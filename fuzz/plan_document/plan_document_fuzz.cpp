// Fuzzes the stored plan reader: plan documents come from other devices and
// shared files. Reading never throws; what it reads is finite, and a
// document that is not a JSON object reads as an empty plan with a problem.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "support/finding.h"
#include "user_data/plans/core/plan_document.h"

namespace {

using orvane::fuzz::finding;

void checkFinite(const std::optional<double>& value, const char* name) {
  if (value && !std::isfinite(*value)) finding(std::string(name) + " is not finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const orvane::user_data::PlanDocument plan = orvane::user_data::readPlanDocumentText(text);
  checkFinite(plan.mapZoom, "map.zoom");
  checkFinite(plan.cameraHeightAdjustment, "tools.cameraHeightAdjustment");
  checkFinite(plan.sceneHeight, "tools.sceneHeight");
  checkFinite(plan.centerBearing, "tools.centerBearing");
  checkFinite(plan.aperture, "tools.aperture");
  if (!std::isfinite(plan.cameraSurfaceHeight)) finding("tools.cameraSurfaceHeight is not finite");
  if (plan.currentTime && *plan.currentTime < 1) finding("a current time below 1 was kept");
  if (!plan.map.is_object() || !plan.tools.is_object() || !plan.ephemeris.is_object()) {
    finding("a section is not an object");
  }
  return 0;
}
