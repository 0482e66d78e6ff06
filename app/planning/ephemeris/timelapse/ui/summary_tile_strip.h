#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace orvane::planning {

// One tile of a tab's summary strip.
struct SummaryTile {
  std::string key;
  QString title;
  QString value;
  QString hint;
  std::function<void()> tap;
};

// A row of summary tiles of equal width: title, value and hint, the tile
// whose key is highlighted framed in the accent. It stands in for the
// ephemeris page's shared tile row until the page provides its own.
class SummaryTileStrip : public QWidget {
 public:
  explicit SummaryTileStrip(QWidget* parent = nullptr);
  void setTiles(std::vector<SummaryTile> tiles, const std::string& highlightedKey = {});
  // The tile button of a key, or null.
  QAbstractButton* tileOf(const std::string& key) const;

 private:
  std::vector<QAbstractButton*> buttons_;
};

}  // namespace orvane::planning
