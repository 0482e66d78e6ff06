#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "map/engines/core/offline_pack_job.h"

namespace orvane::map {

// The pack jobs of an offline area for one tile source, in download order:
// the overview jobs, then the detail jobs, each group from the box centre
// outward. Yields to the event loop after every job so that large areas keep
// the interface responsive. A source whose tiles may not be kept gets none.
QCoro::Task<std::vector<OfflinePackJob>> expandOfflinePackJobs(common::GeoBox box, OfflineDownloadRequest request,
                                                                TileSourceBinding source, bool emptyOk = false);

// The points the detail packs near markers cover: the user's markers inside
// the box grown by 700 m (newest change first, at most 100000), then the
// area's public markers (at most 2000). A store that cannot be read adds no points.
QCoro::Task<std::vector<common::GeoPoint>> markerPointsForDetail(common::GeoBox box);

}  // namespace orvane::map
