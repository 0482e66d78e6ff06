#pragma once

namespace orvane::common::inline lists {

// Tiles of an action sheet's strip sit kActionTileGap apart.
inline constexpr double kActionTileGap = 8;

// How many tiles the strip shows across its width: all of them below five,
// else 4.25, so that a quarter of the fifth shows and invites scrolling.
double visibleActionTiles(int count);

// The width of each of `count` tiles in a strip `availableWidth` wide:
// (W − (⌈visible⌉ − 1) × 8) / visible; 0 when there is no tile or no room.
double actionTileWidth(int count, double availableWidth);

}  // namespace orvane::common::lists
