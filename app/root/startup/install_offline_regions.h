#pragma once

namespace orvane::root {

// The offline flow's ports: the home map's coverage overlays and the
// light-pollution tiles of a download. The markers of a download and of the
// summary come from the offline marker store once it fills its side.
void installOfflineRegionsPorts();

}  // namespace orvane::root
