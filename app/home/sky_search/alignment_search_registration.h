#pragma once

namespace orvane::home {

// What the alignment finder needs of the shell: the application's sky search
// for its date search, the terrain horizon toward a bearing, and the map
// camera's pitch for applying a found camera spot.
void registerAlignmentSearch();

}  // namespace orvane::home
