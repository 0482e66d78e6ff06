#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::map {

// The Edit menu's marker commands, which act on the open sheet of the
// selected user marker and do nothing while none is shown: select the
// markers like it, cut it (its sheet deletes it as a cut), and copy it
// (false while there is no such sheet).
void selectMarkersLikeTheSelected();
QCoro::Task<> cutSelectedMarker();
QCoro::Task<bool> copySelectedMarker();

}  // namespace orvane::map
