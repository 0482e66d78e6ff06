#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "user_data/tracks/recording/recording_snapshot.h"

class QScrollArea;
class QToolButton;

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::user_data {

class CompactReadoutRow;
class ElapsedReadout;
class GpsQualityIndicator;
class RecordingActivityChip;
class RecordingSamplingLine;
class RecordingStateChip;
class RecordingStatsGrid;
class RecordingTileButton;
class SlideToStop;

// What the recording panel hands the display.
struct RecordingDisplayActions {
  // A vertical drag of the top part by `dy` pixels (down is positive).
  std::function<void(double dy)> onDragUpdate{};
  // The drag ended or was cancelled.
  std::function<void()> onDragSettle{};
  std::function<void()> onDiscard{};
  std::function<void()> onSave{};
  std::function<void()> onAddMarker{};
  // Asks the recorder to pause (true) or resume.
  std::function<void(bool paused)> setPaused{};
};

// What the user sees while a recording runs: the activity, running or
// paused, the GPS grade, the readouts (compact while collapsed; the large
// timer, the tiles and the sampling line while expanded), the marker and
// pause buttons and the slide-to-stop control. It shows one snapshot at one
// time; the panel shows it again every second and on every change.
class RecordingDisplay : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kCrossFade{160};

  explicit RecordingDisplay(RecordingDisplayActions actions, QWidget* parent = nullptr);
  ~RecordingDisplay() override;

  // Shows `snapshot` at `now` (UTC) in the collapsed or expanded form, with
  // `bottomInset` of the window below the body.
  void showSnapshot(const RecordingSnapshot& snapshot, const base::DateTime& now, bool expanded,
                    int bottomInset = 0);

  bool expanded() const { return expanded_; }
  RecordingActivityChip* activityChip() const { return activityChip_; }
  RecordingStateChip* stateChip() const { return stateChip_; }
  GpsQualityIndicator* gpsIndicator() const { return gps_; }
  QToolButton* hideButton() const { return hide_; }
  ElapsedReadout* elapsedReadout() const { return elapsed_; }
  CompactReadoutRow* compactRow() const { return compact_; }
  RecordingStatsGrid* statsGrid() const { return stats_; }
  RecordingSamplingLine* samplingLine() const { return sampling_; }
  RecordingTileButton* markerButton() const { return marker_; }
  RecordingTileButton* pauseButton() const { return pause_; }
  SlideToStop* slideToStop() const { return slide_; }
  // The top part that drags the panel (handle and header).
  QWidget* dragArea() const { return dragArea_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildDragArea();
  QWidget* buildBody();
  void applyForm(bool expanded);

  RecordingDisplayActions actions_;
  std::optional<RecordingSnapshot> shown_;
  bool expanded_ = false;
  bool formApplied_ = false;

  QWidget* dragArea_ = nullptr;
  RecordingActivityChip* activityChip_ = nullptr;
  RecordingStateChip* stateChip_ = nullptr;
  GpsQualityIndicator* gps_ = nullptr;
  QToolButton* hide_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* readouts_ = nullptr;
  ElapsedReadout* elapsed_ = nullptr;
  CompactReadoutRow* compact_ = nullptr;
  QWidget* expandedPart_ = nullptr;
  RecordingStatsGrid* stats_ = nullptr;
  RecordingSamplingLine* sampling_ = nullptr;
  RecordingTileButton* marker_ = nullptr;
  RecordingTileButton* pause_ = nullptr;
  SlideToStop* slide_ = nullptr;
  std::unique_ptr<platform::ui::Animation> fade_;
  platform::ListenerHandle fadeListener_;
};

}  // namespace orvane::user_data
