#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/l10n/app_localizations.h"
#include "viewfinder/overlays/core/camera_spot_search.h"

namespace orvane::viewfinder {

// Where a found spot takes the page: the camera to `spot`, the planning time
// to `timeMicros`, with the message to show and how far the body's altitude
// and azimuth (degrees, -180..180) now differ from where it was dragged.
struct CameraSpotMove {
  GeoPoint spot;
  std::int64_t timeMicros = 0;
  double distanceMoved = 0;  // metres from the old camera
  double altitudeChange = 0;
  double azimuthChange = 0;
  std::string message;
};

// What the camera spot search needs of the 3D viewfinder page.
struct CameraSpotSearchPage {
  // Shows or hides the search's progress on the sky-drag banner.
  std::function<void(bool searching)> setSearching;
  // False once the page has closed or left sky-drag mode.
  std::function<bool()> inSkyDrag;
  // The page's message for a failure kind; none when it has no own text.
  std::function<std::optional<std::string>(SkyDragTimeFailure failure)> failureMessage;
  std::function<std::string(std::int64_t timeMicros)> formatTime;
  std::function<void(const std::string& message)> showMessage;
  std::function<void(const CameraSpotMove& move)> applyMove;
  std::shared_ptr<const common::AppLocalizations> localizations;
};

// Searches the camera spot of a sky drag and moves the page there, or tells
// why there is none. When a point of the circle the spot must lie on has no
// elevation in `terrain`, the box around it is loaded once (a failed load is
// passed over). A page that closed or left sky-drag mode meanwhile gets
// nothing. The task never fails.
QCoro::Task<> runCameraSpotSearch(CameraSpotSearchPage page, CameraSpotRequest request,
                                  std::function<std::optional<double>(const GeoPoint&)> terrain);

}  // namespace orvane::viewfinder
