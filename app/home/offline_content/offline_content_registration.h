#pragma once

namespace orvane::home {

// Gives the offline flow what a download keeps besides the map packs and the
// elevation tiles: the public markers of its cells, from the backend into the
// offline marker store, and the zoom-8 light-pollution tiles of the current
// data year, and the counts its summary shows of both.
void registerOfflineContent();

}  // namespace orvane::home
