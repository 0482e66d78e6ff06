#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

class QWidget;

namespace orvane::planning {

// What the user chose where the elevation between the camera and the target was missing.
enum class ElevationMissingChoice { close, retry, offlineSetup };

// The dialog ("elevationMissingDialog") saying that no elevation was had
// between the camera and the target: the tiles that could not be had when
// known, Retry, which is enabled only while the network is reachable (it
// follows the connection while shown, and says that the tiles come from the
// network while there is none), and, with `offerOfflineSetup`, the offline
// setup. Completes with the choice; close when dismissed.
QCoro::Task<ElevationMissingChoice> askAfterMissingElevation(const QWidget* context,
                                                            std::vector<std::string> missingTiles,
                                                            bool offerOfflineSetup);

}  // namespace orvane::planning
