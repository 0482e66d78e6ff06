// Fuzzes the readers of incoming link text: the file-link test, the plan sid,
// the feature section of a view id, the time text and the app link parser.
// None may crash; a sid that is found is never empty, a section is one of the
// five of the ephemeris page, a time read as an instant lies in the date
// range, and an app link's points lie on the globe, its numbers are finite,
// its azimuth in 0..360 and its angle of view in 0..180.
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "map/overlays/controller/core/deep_link_routing.h"
#include "map/overlays/controller/core/link_time_text.h"
#include "planning/map_settings/core/app_link_parser.h"
#include "support/finding.h"
#include "user_data/coordinates/core/coordinate_text.h"

namespace {

void checkPoint(const std::optional<orvane::common::GeoPoint>& point) {
  if (point && !(std::abs(point->latitude) <= 90 && std::abs(point->longitude) <= 180)) {
    orvane::fuzz::finding("an app link point off the globe");
  }
}

void checkNumber(const std::optional<double>& value) {
  if (value && !std::isfinite(*value)) orvane::fuzz::finding("an app link number that is not finite");
}

void checkAppLink(std::string_view text) {
  const auto request = orvane::planning::parseAppLink(text, &orvane::user_data::parseCoordinatePoint,
                                                      {"orvane.app", "www.orvane.app"});
  if (!request) return;
  checkPoint(request->camera);
  checkPoint(request->scene);
  checkPoint(request->centre);
  for (const auto& value : {request->cameraHeight, request->sceneHeight, request->groundElevation, request->zoom,
                            request->bearing, request->tilt, request->elevationAngle, request->aperture}) {
    checkNumber(value);
  }
  if (request->azimuth && !(*request->azimuth >= 0 && *request->azimuth < 360)) {
    orvane::fuzz::finding("an app link azimuth outside 0..360");
  }
  if (request->angleOfView && !(*request->angleOfView > 0 && *request->angleOfView < 180)) {
    orvane::fuzz::finding("an app link angle of view outside 0..180");
  }
  if (request->focalLength && !(*request->focalLength > 0)) orvane::fuzz::finding("a focal length not above 0");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::map;
  using orvane::fuzz::finding;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)isFileLink(text);
  if (const auto sid = planSidFromLink(text); sid && sid->empty()) finding("an empty plan sid");
  if (const auto section = featureSectionIndex(text); section && (*section < 0 || *section > 4)) {
    finding("a section outside the page");
  }
  if (const auto time = readLinkTimeText(text)) {
    if (const auto* ms = std::get_if<std::int64_t>(&*time);
        ms && (*ms > orvane::base::DateTime::kMaxMicrosecondsSinceEpoch / 1000 ||
               *ms < orvane::base::DateTime::kMinMicrosecondsSinceEpoch / 1000)) {
      finding("an instant outside the date range");
    }
  }
  checkAppLink(text);
  return 0;
}
