#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "user_data/markers/core/marker_icon_groups.h"

class QLabel;

namespace orvane::user_data {

class MarkerIconTile;

// One category of the icon picker: its label in bold, then its icons as
// MarkerIconTiles in a wrapping flow (8 between tiles and rows), the tile of
// the current icon selected. A tapped tile hands its id to `onPick`. The
// label's language is that of the messages above `messagesFrom` (none: the
// section's own parent).
class MarkerIconCategorySection : public QWidget {
 public:
  MarkerIconCategorySection(const MarkerIconGroup& category, std::optional<int> currentIconId,
                            std::function<void(int iconId)> onPick, QWidget* parent = nullptr,
                            const QObject* messagesFrom = nullptr);

  QLabel* titleLabel() const { return title_; }
  const std::vector<MarkerIconTile*>& tiles() const { return tiles_; }

 private:
  QLabel* title_ = nullptr;
  std::vector<MarkerIconTile*> tiles_;
};

}  // namespace orvane::user_data
