#pragma once

#include <QString>

#include "user_data/markers/core/marker_icon_groups.h"

class QObject;

namespace orvane::user_data {

// The label of a marker icon category in the language of the messages above
// `messagesFrom`: "General", "Camera", "Terrain", "Building", "Travel",
// "Nature", "Other".
QString markerIconCategoryLabel(const QObject* messagesFrom, MarkerIconCategory category);

}  // namespace orvane::user_data
