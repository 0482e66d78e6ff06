#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/widgets/controls/swipe_action.h"
#include "user_data/tracks/core/track.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QTimer;

namespace orvane::map {

using common::SwipeAction;

// The subtitle of a track's row: "Area" for a region; else its own
// subtitle, its time (local clock time only when `compact`, else date and
// clock time; "No time" or "No start time" without a start), its duration
// while it has times or a stored one, and "retimed" for an absolute track
// with an override start, joined by " · ". Texts in the language of `context`.
std::string trackRowSubtitle(const QWidget* context, const user_data::Track& track, bool compact);

// What the start-time dialog answers.
struct TrackStartChoice {
  std::int64_t startMs = 0;  // ms since the epoch, UTC
  std::optional<std::int64_t> durationMicroseconds{};
};

// Asks where in time an unplaced track starts (and, without times, ends)
// with the track times dialog, from `planningTime`. None when cancelled.
QCoro::Task<std::optional<TrackStartChoice>> showTrackStartTimeDialog(QWidget* context, base::DateTime planningTime,
                                                                      user_data::Track track,
                                                                      std::vector<user_data::KmlPoint> samples);

// One row of the user's Tracks list: kind button (or hexagon for an area, or
// a check box in selection mode), title, subtitle, an eye button and the
// track's menu button. A tap opens the track (or toggles the selection in
// selection mode); a long press toggles the selection.
class TrackListRow : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    user_data::Track track{};
    bool compact = false;
    bool selectionMode = false;
    bool selected = false;
    std::function<void()> onToggleSelection{};
    // Runs after a change made from the row.
    std::function<void()> onRefresh{};
  };

  explicit TrackListRow(Inputs inputs, QWidget* parent = nullptr);

  const user_data::Track& track() const { return inputs_.track; }
  // Show or hide, then delete unless the track is read-only.
  std::vector<SwipeAction> swipeActions();

  // The parts, for tests: null where the row has none.
  QAbstractButton* kindButton() const { return kindButton_; }
  QCheckBox* selectionBox() const { return selectionBox_; }
  QAbstractButton* eyeButton() const { return eyeButton_; }
  QAbstractButton* menuButton() const { return menuButton_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }

  static constexpr int kLongPressMs = 500;

  // Runs the list's refresh callback (after a change made from the row).
  void refresh();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void tap();
  void elideTexts();

  Inputs inputs_;
  QAbstractButton* kindButton_ = nullptr;
  QCheckBox* selectionBox_ = nullptr;
  QAbstractButton* eyeButton_ = nullptr;
  QAbstractButton* menuButton_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QTimer* longPress_ = nullptr;
  bool pressed_ = false;
  bool longPressed_ = false;
};

// The row's actions, each on the row's track with the row as its screen.
// The kind sheet: another kind is stored, then the row refreshes.
QCoro::Task<> showTrackKindSheet(TrackListRow* row, QWidget* context);
// Shows a hidden track or hides a shown one, then the row refreshes.
QCoro::Task<> toggleTrackVisibility(TrackListRow* row);
// A track without a time placement (not read-only) first asks its start;
// then the Tracks page closes with true and the track is shown and selected
// on the map.
QCoro::Task<> openTrackFromList(TrackListRow* row, QWidget* context);

}  // namespace orvane::map
