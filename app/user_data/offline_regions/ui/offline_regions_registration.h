#pragma once

namespace orvane::user_data {

// The offline flow on the home map: the coverage of the saved map packs and
// elevation tiles that the flow shows and hides.
void registerOfflineRegionsMap();

}  // namespace orvane::user_data
