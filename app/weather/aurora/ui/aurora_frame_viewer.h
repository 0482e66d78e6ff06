#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <memory>
#include <vector>

#include "weather/aurora/core/aurora_frame.h"

class QLabel;
class QSlider;
class QTimer;

namespace orvane::common::inline widgets {
class PlayPauseButton;
}  // namespace orvane::common::widgets

namespace orvane::weather {

class AuroraImageView;

// The full-screen page of the aurora card's oval images: one frame large,
// zoomable (1× to 6×) and pannable, its time with "Observed" or "Forecast",
// and with two or more frames a play button (120 ms a frame, looping) and a
// slider with a mark at the frame nearest now. A back request or the close
// button closes it with the shown frame's index as the result. It never
// changes the app's planning time.
class AuroraFrameViewer : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPlaybackIntervalMs = 120;

  // `frames` holds at least one frame; `startIndex` is clamped into it.
  AuroraFrameViewer(std::vector<AuroraFrame> frames, int startIndex, int nowIndex, QWidget* parent = nullptr);
  ~AuroraFrameViewer() override;

  const std::vector<AuroraFrame>& frames() const { return frames_; }
  int frameIndex() const { return frameIndex_; }
  int nowIndex() const { return nowIndex_; }
  bool playing() const { return playing_; }

  // The play button: with two or more frames, starts or stops the animation.
  void togglePlayback();
  // The slider: stops a running animation, then shows the frame nearest
  // `value` (rounded, clamped into the list).
  void scrubTo(double value);
  // Closes the page (its route) with frameIndex() as the result.
  void closeViewer();

  QWidget* closeButton() const;
  common::PlayPauseButton* playPauseButton() const { return playButton_; }
  QSlider* slider() const { return slider_; }
  QLabel* timeLabel() const { return timeLabel_; }
  AuroraImageView* imageView() const { return image_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showFrame(int index);
  void advance();
  void layoutOverlays();

  std::vector<AuroraFrame> frames_;
  int frameIndex_ = 0;
  int nowIndex_ = 0;
  bool playing_ = false;
  QTimer* playbackTimer_ = nullptr;
  AuroraImageView* image_ = nullptr;
  QWidget* closeButton_ = nullptr;
  QLabel* timeLabel_ = nullptr;
  QWidget* bottomBar_ = nullptr;
  common::PlayPauseButton* playButton_ = nullptr;
  QSlider* slider_ = nullptr;
};

// Pushes the viewer on the navigator of `context` as a full-screen page on
// black and completes with the index it closed with (startIndex clamped when
// it left without one).
QCoro::Task<int> openAuroraFrameViewer(QWidget* context, std::vector<AuroraFrame> frames, int startIndex,
                                       int nowIndex);

}  // namespace orvane::weather
