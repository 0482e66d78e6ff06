#pragma once

#include <QLabel>
#include <QWidget>
#include <chrono>
#include <functional>

#include "platform/core/listener_handle.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// How long the playback button shows plainly after a tap.
inline constexpr std::chrono::milliseconds kPlaybackControlsShown{900};

// The planning time on two lines, in the selected display time zone: the
// clock time over the date with its weekday. While shown it follows the
// planning clock.
class PlaybackClockLabel : public QWidget {
 public:
  explicit PlaybackClockLabel(QWidget* parent = nullptr);

  QString clockText() const { return clock_->text(); }
  QString dateText() const { return date_->text(); }
  // Reads the planning time again.
  void refresh();

 private:
  QLabel* clock_ = nullptr;
  QLabel* date_ = nullptr;
  platform::ListenerHandle clockListening_;
};

// The time playback's big button: a 150 x 150 tap area with a 120 px pause
// (playing) or play icon, and while playing a round 42 x 42 reset button
// below it (196 px tall then). Dimmed unless `shown`.
class PlaybackButton : public QWidget {
 public:
  static constexpr int kTapSide = 150;
  static constexpr int kIconSize = 120;
  static constexpr int kResetSide = 42;
  static constexpr int kPlayingHeight = 196;

  struct Actions {
    std::function<void()> onToggle;
    std::function<void()> onReset;
  };
  PlaybackButton(Actions actions, QWidget* parent = nullptr);

  void setState(bool playing, bool shown);
  void setResetToolTip(const QString& text);
  bool playing() const { return playing_; }
  // The reset button while playing; null otherwise.
  QWidget* resetButton() const { return playing_ ? reset_ : nullptr; }
  QSize sizeHint() const override { return {kTapSide, playing_ ? kPlayingHeight : kTapSide}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Actions actions_;
  bool playing_ = false;
  bool shown_ = false;
  QWidget* reset_ = nullptr;
};

// A tap on the playback button: playback started or stopped, and the button
// shown plainly until 0.9 s after the last tap.
void tapPlaybackButton(ViewfinderPage& page);

// The playback clock at the top centre and the playback button in the middle
// of the page while the layer plan shows them (fullscreen).
void installPlaybackOverlay(ViewfinderPage& page);
PlaybackClockLabel* playbackClockOf(const ViewfinderPage& page);
PlaybackButton* playbackButtonOf(const ViewfinderPage& page);

}  // namespace orvane::viewfinder
