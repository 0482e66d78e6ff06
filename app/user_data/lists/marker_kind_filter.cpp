/*
 * Decides which marker rows a kind chip matches and the colour of its dot. Every row matches
 * camera, model or other, but the first two can overlap, so their counts can add up to more than
 * the count for all.
 */
#include "user_data/lists/marker_kind_filter.h"

namespace orvane::user_data {
namespace {

// A NaN compares unequal to 0, so it counts as a size.
bool hasModelOrSize(const UserDataListRow& row) {
  return row.modelSize > 0 || row.height != 0 || row.width != 0 || row.bottomHeight != 0;
}

bool isCamera(const UserDataListRow& row) { return markerIconCategory(row.iconId) == IconCategory::camera; }

}  // namespace

bool markerMatchesKind(MarkerKind kind, const UserDataListRow& row) {
  switch (kind) {
    case MarkerKind::all: return true;
    case MarkerKind::camera: return isCamera(row);
    case MarkerKind::model: return hasModelOrSize(row);
    case MarkerKind::other: return !hasModelOrSize(row) && !isCamera(row);
  }
  // Reached only by a value outside the enum, which matches no row.
  return false;
}

std::optional<common::ArgbColor> markerKindColour(MarkerKind kind, const common::ThemePalette& palette) {
  switch (kind) {
    case MarkerKind::all: return std::nullopt;
    case MarkerKind::camera: return palette.sun;
    case MarkerKind::model: return palette.moon;
    case MarkerKind::other: return palette.dimText;
  }
  return std::nullopt;
}

}  // namespace orvane::user_data
