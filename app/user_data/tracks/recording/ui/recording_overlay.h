#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "user_data/tracks/recording/recording_snapshot.h"
#include "user_data/tracks/recording/ui/recording_panel_geometry.h"

namespace orvane::user_data {

class RecordingDisplay;
class RecordingPill;
class TrackRecorder;

// What the overlay reads outside the recorder; empty members take the
// system clock and no insets.
struct RecordingOverlayOptions {
  std::function<base::DateTime()> utcNow{};
  // The top and bottom view insets of the window, logical pixels.
  double topInset = 0;
  double bottomInset = 0;
};

// The bottom panel that hosts the recording display: at most 640 px wide,
// anchored to the bottom centre of its parent, resized by vertical drags of
// the display's top part and settling at its collapsed or full height.
class RecordingPanel : public QWidget {
 public:
  RecordingPanel(TrackRecorder& recorder, double bottomInset, QWidget* parent = nullptr);

  // Shows the snapshot at `now` for a host of `hostSize`; places itself.
  void showSnapshot(const RecordingSnapshot& snapshot, const base::DateTime& now, QSize hostSize, double topInset);

  RecordingDisplay* display() const { return display_; }
  const RecordingPanelHeights& heights() const { return heights_; }
  double currentHeight() const { return currentPanelHeight(heights_, dragged_); }
  bool showsExpanded() const { return panelShowsExpanded(heights_, currentHeight()); }

  // The display's drag actions.
  void dragBy(double dy);
  void settle();

 private:
  void place();

  TrackRecorder& recorder_;
  double bottomInset_;
  RecordingDisplay* display_ = nullptr;
  RecordingPanelHeights heights_;
  // Unset until the user drags.
  std::optional<double> dragged_;
  QSize hostSize_;
  std::optional<std::pair<RecordingSnapshot, base::DateTime>> shown_;
};

// What the home page stacks over its map while a recording runs: the
// recording pill while the panel is minimised, else the recording panel.
// Nothing while the recorder is idle. Shown again once a second while a
// recording runs, and on every change of the recorder, of the minimised flag
// and of the map legend's height. Lives as long as its parent.
class RecordingOverlay : public QObject {
 public:
  static constexpr std::chrono::seconds kTick{1};

  RecordingOverlay(TrackRecorder& recorder, RecordingOverlayOptions options, QWidget* host);
  ~RecordingOverlay() override;

  // Builds the views again from a fresh snapshot.
  void refresh();

  RecordingPill* pill() const { return pill_; }
  RecordingPanel* panel() const { return panel_; }
  QTimer& ticker() { return ticker_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void raiseViews();

  TrackRecorder& recorder_;
  RecordingOverlayOptions options_;
  QPointer<QWidget> host_;
  RecordingPill* pill_ = nullptr;
  RecordingPanel* panel_ = nullptr;
  QTimer ticker_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::user_data
