#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

namespace orvane::planning::ephemeris {

// One summary tile of a tab: its section key (also its tour anchor id), the
// three lines and what a tap does; while `live` is set the tile shows the
// live value in the live look.
struct SummaryTile {
  std::string key;
  std::string title;
  std::string value;
  std::string hint;
  std::function<void()> tap;
  bool live = false;
  std::optional<std::string> liveValue;
};

// The four tiles side by side with thin dividers; the highlighted tile is
// drawn in accent, a live one in statusBad. The row folds away between the
// panel levels 1 and 2.
class SummaryTileRow : public QWidget {
 public:
  SummaryTileRow(std::vector<SummaryTile> tiles, std::optional<std::string> highlightedKey, double panelLevel,
                 QWidget* parent = nullptr);
  const std::vector<SummaryTile>& tiles() const { return tiles_; }
  // Runs the tap of the tile with the key; false when there is none.
  bool tapTile(const std::string& key);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double lineHeight(double factor) const;
  double fullHeight() const;

  std::vector<SummaryTile> tiles_;
  std::optional<std::string> highlightedKey_;
  double fold_;
};

}  // namespace orvane::planning::ephemeris
