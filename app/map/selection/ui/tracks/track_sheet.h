#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "map/selection/ui/selection_sheet_registry.h"
#include "platform/core/listener_handle.h"
#include "user_data/tracks/core/track_stats.h"

class QLabel;
class QVBoxLayout;

namespace orvane::map {

class SheetActionBar;
class TrackTimePanelView;

// One half of the track summary card: an optional round icon, a caption and
// a value.
class TrackSummaryCell : public QWidget {
 public:
  TrackSummaryCell(std::string icon, QString label, QString value, bool showIcon, bool compact, bool accent,
                   QWidget* parent = nullptr);
  QString label() const;
  QString value() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  bool showIcon_;
  int side_;
  QLabel* label_;
  QLabel* value_;
};

// The card over the track's actions: title (with the start date), length
// and number of points.
class TrackSummaryCard : public QWidget {
 public:
  TrackSummaryCard(QString title, std::optional<QString> subtitle, QString lengthText, QString pointsText,
                   QWidget* parent = nullptr);
  TrackSummaryCell* routeCell() const { return route_; }
  TrackSummaryCell* pointsCell() const { return points_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TrackSummaryCell* route_;
  TrackSummaryCell* points_;
};

// The sheet of a selected track: its summary card, a progress bar while the
// first statistics are computed, and the action row with the statistics.
// The statistics are computed from the track's points when the sheet opens
// and again after a rename, a trim or a change of kind.
class TrackSheet : public QWidget {
 public:
  TrackSheet(std::string trackId, SelectionSheetContext context, QWidget* parent = nullptr);
  ~TrackSheet() override;

  const std::string& trackId() const { return trackId_; }
  bool computing() const { return computing_; }
  const std::optional<user_data::TrackStats>& stats() const { return stats_; }
  // Computes the statistics again and rebuilds when they arrive.
  void refreshStats();

  TrackSummaryCard* summaryCard() const { return card_; }
  SheetActionBar* actionBar() const { return bar_; }
  // The time panel of a track placed in time, null for other tracks.
  TrackTimePanelView* timePanel() const { return timePanel_; }
  QWidget* progressBar() const { return progress_; }

 protected:
  // The sheet starts once it stands in the host, whose scope gives its texts.
  bool event(QEvent* event) override;

 private:
  void start();
  void rebuild();

  bool started_ = false;
  std::string trackId_;
  SelectionSheetContext context_;
  std::optional<user_data::TrackStats> stats_;
  bool computing_ = false;
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
  platform::ListenerHandle indexListener_;
  QVBoxLayout* column_;
  TrackSummaryCard* card_ = nullptr;
  QWidget* progress_ = nullptr;
  QLabel* missing_ = nullptr;
  SheetActionBar* bar_ = nullptr;
  // Kept across rebuilds, so that pinning outlives the index changes it makes.
  TrackTimePanelView* timePanel_ = nullptr;
};

// Registers the track sheet with the selection sheet host.
void registerTrackSheets(SelectionSheetRegistry& registry);

}  // namespace orvane::map
