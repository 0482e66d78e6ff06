#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "platform/core/listener_handle.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The scene pin moved, or its ground elevation or height changed: with a pin
// and no ground elevation set, a new position starts a ground probe of its
// own generation; then the page is rebuilt.
void onScenePinChanged(ViewfinderPage& page);

// The ground under the scene pin: the elevation grid around `pin` (waited
// for at most 8 s, a failure logged), else the elevation providers. The
// answer becomes the pin's ground elevation, not set by the user, while the
// page is shown, its scene-pin generation is still `generation` and no
// ground elevation was set meanwhile; without an answer the page's key is
// cleared when it is still `key`, so that the next change probes again.
QCoro::Task<> scenePinGroundProbe(QPointer<ViewfinderPage> page, common::GeoPoint pin, std::string key,
                                  std::int64_t generation);

// The page follows the scene pin, its ground elevation and its height, and
// looks at the pin once now. Returns the listeners, which the page removes
// when it closes.
std::vector<platform::ListenerHandle> installScenePinProbe(ViewfinderPage& page);

}  // namespace orvane::viewfinder
