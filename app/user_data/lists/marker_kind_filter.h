#pragma once

#include <optional>

#include "common/settings/theme_palette.h"
#include "user_data/lists/user_data_list_row.h"

namespace orvane::user_data {

// The kind filter of the marker list, in chip order.
enum class MarkerKind { all, camera, model, other };

// all: every row; camera: rows whose icon is of the camera category; model:
// rows with a model or a size (a model byte count above 0, or a height,
// width or bottom height that is not 0); other: rows that are neither. A
// camera row with a model matches camera and model.
bool markerMatchesKind(MarkerKind kind, const UserDataListRow& row);

// The dot before a kind's chip label: the palette's sun, moon and dimText
// for camera, model and other; none for all.
std::optional<common::ArgbColor> markerKindColour(MarkerKind kind, const common::ThemePalette& palette);

}  // namespace orvane::user_data
