#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/state/core/port_registry.h"

class QObject;

namespace orvane::map {

// What the marker sheets take from the home shell. Without a member the
// sheets go on without it: no icon name in the copied-marker summary, no
// model texture carried inside a shared marker file.
struct MarkerSheetsHomePort {
  // The icon's own name in the language of the messages above
  // `messagesFrom`; none for an id without one.
  std::function<std::optional<QString>(const QObject* messagesFrom, int iconId)> markerIconLabel{};
  // The folder of the markers' model textures.
  std::function<std::filesystem::path()> modelTexturesFolder{};
};
inline common::Port<MarkerSheetsHomePort> markerSheetsHomePort{"map/selection/ui/markers/MarkerSheetsHomePort",
                                                               common::PortNeed::optional};

}  // namespace orvane::map
