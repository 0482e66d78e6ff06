#pragma once

#include <QString>
#include <string_view>

class QObject;

namespace orvane::user_data {

// The label of a marker category name in the language of the messages above
// `messagesFrom`: "General" (also for a general icon's category
// "general_…"), "Terrain", "Camera", "Travel", "Building", "Nature", and the
// word "Category" for any other name.
QString markerCategoryText(const QObject* messagesFrom, std::string_view name);

}  // namespace orvane::user_data
