#pragma once

#include <QCoro/QCoroTask>
#include <functional>
#include <map>
#include <vector>

#include "camera/search/found_camera.h"

namespace orvane::camera {

// The searches of a camera search, by the number under which their results
// are kept (and merged in that order).
enum class CameraSearchSource { usb = 0, wifi = 1, ble = 2 };

using CameraSearchRun = std::function<QCoro::Task<std::vector<FoundCamera>>()>;

struct CameraSearches {
  CameraSearchRun usb;
  CameraSearchRun wifi;
  CameraSearchRun ble;
};

// The results of the searches so far: the sources' lists in source order,
// each camera once by its saved-camera id (the first one wins).
std::vector<FoundCamera> mergeCameraSearchResults(const std::map<CameraSearchSource, std::vector<FoundCamera>>& results);

// Runs the three searches at once. As each delivers its list, that list is
// kept under its source (replacing an earlier one) and `update` gets the
// merged list at once; answers the merged list when all three have ended.
// A search that fails is logged ("ridizu[find]: <source> sweep failed: "
// and the error) and contributes no cameras; a search left empty finds none.
QCoro::Task<std::vector<FoundCamera>> findCameras(CameraSearches searches,
                                                  std::function<void(const std::vector<FoundCamera>&)> update = {});

}  // namespace orvane::camera
