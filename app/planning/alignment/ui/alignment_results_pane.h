#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace orvane::planning {

class AlignmentResultRow;
class SpotColorLegend;

// The list of the camera spots the finder published: one row per hit, kept
// in step with the map's selection (a hit picked on the map scrolls into
// view; a tapped row selects its hit on the map and brings its spot into
// view), with the colour legend and its auto-show switch below the rows.
class AlignmentResultsPane : public QWidget {
 public:
  // How a tapped row's spot is brought into view on the map; empty: the
  // home map moves just enough to show it, keeping the camera pin in view.
  using RevealSpot = std::function<void(const common::GeoPoint& spot)>;

  explicit AlignmentResultsPane(QWidget* parent = nullptr, RevealSpot revealSpot = {});
  ~AlignmentResultsPane() override;

  const std::vector<AlignmentResultRow*>& rows() const { return rows_; }
  // One key per hit; a new search with as many hits keeps them.
  const std::vector<int>& rowKeys() const { return rowKeys_; }
  // The "no alignment" text while there are no hits, else null.
  QLabel* emptyText() const { return empty_; }
  SpotColorLegend* legend() const { return legend_; }
  QScrollArea* scrollArea() const { return scroll_; }
  bool autoShowOff() const { return autoShowOff_; }
  // Whether the scroll animation towards a selected row runs now.
  bool isScrolling() const { return scrollAnimation_.isAnimating(); }

 private:
  void rebuild();
  void onResultsChanged();
  void onSelectionChanged();
  void scrollToSelected(int index, bool fromList);
  void tapRow(int index, bool reveal);
  std::optional<double> sunAltitudeFor(int index);
  void freshKeys();

  RevealSpot revealSpot_;
  std::vector<platform::ListenerHandle> listening_;
  std::vector<int> rowKeys_;
  int nextKey_ = 0;
  bool autoShowOff_ = false;
  std::map<int, double> sunAltitudes_;
  bool tappedInList_ = false;

  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  std::vector<AlignmentResultRow*> rows_;
  QLabel* empty_ = nullptr;
  SpotColorLegend* legend_ = nullptr;
  platform::ui::Animation scrollAnimation_;
  platform::ListenerHandle scrollListening_;
  int scrollFrom_ = 0;
  int scrollTo_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning
