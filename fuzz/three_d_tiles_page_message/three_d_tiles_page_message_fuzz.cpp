// Fuzzes the reader of the 3D tiles page's messages, JSON texts that a web
// page (scripts from the network included) posts to the application. Any text
// must be read without a crash, and what is read must keep the page's
// contract: counts whole, skyline and coverage values within 0..1, never a
// skyline of exactly one point, only finite surface heights.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "support/finding.h"
#include "user_data/threed_tiles/core/three_d_tiles_page_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  using orvane::fuzz::finding;
  namespace page = three_d_tiles_page;

  const auto message = parseThreeDTilesPageMessage(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!message) return 0;
  const auto unit = [](double value) { return value >= 0 && value <= 1; };
  if (const auto* skyline = std::get_if<page::Skyline>(&*message)) {
    if (skyline->points.size() == 1) finding("a skyline of one point was passed on");
    for (const SkylinePoint& point : skyline->points) {
      if (!unit(point.x) || !unit(point.y)) finding("a skyline point outside 0..1");
    }
  } else if (const auto* coverage = std::get_if<page::SkyCoverageReport>(&*message)) {
    if (coverage->coverage.rows < 1) finding("a sky coverage without rows");
    for (const auto& row : coverage->coverage.spans) {
      for (double value : row) {
        if (!unit(value)) finding("a sky coverage span outside 0..1");
      }
    }
  } else if (const auto* surface = std::get_if<page::Surface>(&*message)) {
    for (double height : surface->report.pinSurfaces) {
      if (!std::isfinite(height)) finding("a surface height that is not finite");
    }
    const auto finiteOrNone = [](const std::optional<double>& value) { return !value || std::isfinite(*value); };
    if (!finiteOrNone(surface->report.latitude) || !finiteOrNone(surface->report.longitude) ||
        !finiteOrNone(surface->report.ground) || !finiteOrNone(surface->report.ringGround)) {
      finding("a surface position or ground that is not finite");
    }
  }
  return 0;
}
