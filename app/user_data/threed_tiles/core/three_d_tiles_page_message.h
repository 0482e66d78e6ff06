#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/terrain/core/three_d_tiles_surface_report.h"

namespace orvane::user_data {

// Tile loading progress: tiles still to load and tiles loaded.
struct ThreeDTilesProgress {
  int remaining = 0;
  int loaded = 0;

  bool operator==(const ThreeDTilesProgress&) const = default;
};

// One point of the skyline, in fractions (0..1) of the view's width and height.
struct SkylinePoint {
  double x = 0;
  double y = 0;

  bool operator==(const SkylinePoint&) const = default;
};

// Which parts of each row of the view show sky: `rows` rows (at least 1),
// each with its list of fractions (0..1) as the page sent them.
struct SkyCoverage {
  int rows = 1;
  std::vector<std::vector<double>> spans;

  bool operator==(const SkyCoverage&) const = default;
};

// The messages the page posts, as read from their JSON.
namespace three_d_tiles_page {
struct Ready {};
struct RootLoaded {
  bool usageRecorded = false;
};
struct Progress {
  ThreeDTilesProgress progress;
};
struct Error {
  std::string message;
};
// `cameraKey` is the key of the camera the report was measured for, when the
// page named one.
struct Skyline {
  std::optional<std::string> cameraKey;
  std::vector<SkylinePoint> points;
};
struct SkyCoverageReport {
  std::optional<std::string> cameraKey;
  SkyCoverage coverage;
};
struct Surface {
  common::ThreeDTilesSurfaceReport report;
};
}  // namespace three_d_tiles_page

using ThreeDTilesPageMessage =
    std::variant<three_d_tiles_page::Ready, three_d_tiles_page::RootLoaded, three_d_tiles_page::Progress,
                 three_d_tiles_page::Error, three_d_tiles_page::Skyline, three_d_tiles_page::SkyCoverageReport,
                 three_d_tiles_page::Surface>;

// The page's fallback text when its "error" message carries none.
inline constexpr const char* kThreeDTilesDefaultError = "Google 3D Tiles failed to load.";

// Reads one message text: a JSON object with "type" and "data" (a "data"
// that is not an object counts as empty). None for text that is not such an
// object, an unknown type, and the messages the page's contract drops: a
// skyline without a points list or with exactly one point, a sky coverage
// without a positive whole "rows" or a "spans" list, a surface report without
// finite "requestedEyeM" and "eyeM" or a "pinSurfacesM" list. The page's
// answers to surface picks ("surfacePick") answer requests nobody here makes,
// so they are read as none too.
std::optional<ThreeDTilesPageMessage> parseThreeDTilesPageMessage(std::string_view text);

}  // namespace orvane::user_data
