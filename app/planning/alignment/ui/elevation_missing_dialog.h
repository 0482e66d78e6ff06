#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

class QWidget;

namespace orvane::planning {

// What the user chose where the elevation between the camera and the target was missing.
enum class ElevationMissingChoice { close, retry, offlineSetup };

// Where the search lacked elevation: on the sight line between the camera and
// the target (the date search), or around the target (the spot search).
enum class MissingElevationAt { sightLine, target };

// The dialog ("elevationMissingDialog") saying that no elevation was had
// `where` the search needed it: the tiles that could not be had when
// known, Retry, which is enabled only while the network is reachable (it
// follows the connection while shown, and says that the tiles come from the
// network while there is none), and, with `offerOfflineSetup`, the offline
// setup. Completes with the choice; close when dismissed.
QCoro::Task<ElevationMissingChoice> askAfterMissingElevation(const QWidget* context, MissingElevationAt where,
                                                            std::vector<std::string> missingTiles,
                                                            bool offerOfflineSetup);

}  // namespace orvane::planning
