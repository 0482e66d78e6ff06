#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <optional>
#include <vector>

#include "weather/space_weather/core/animation_frames.h"

class QLabel;
class QSlider;
class QTimer;

namespace orvane::common::inline widgets {
class PlayPauseButton;
}  // namespace orvane::common::widgets

namespace orvane::weather {

class AuroraImageView;

// The full-screen page of the animation cards' timed frames on black: the
// frame large, zoomable (1× to 6×) and pannable, the previous frame kept on
// screen while the next loads; the close button; the time chip with
// "Measured" or "Forecast"; the large play button (140 ms a frame, looping)
// and the slider with the frame nearest now as its secondary track. The close
// button and a back request close it with the shown frame's index.
class FullScreenFrameViewer : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPlaybackIntervalMs = 140;

  // `frames` holds at least one frame; `startIndex` is clamped into it.
  // `now` gives the current time the forecast tag is told by.
  FullScreenFrameViewer(std::vector<AnimationFrame> frames, int startIndex, int nowIndex,
                        std::function<base::DateTime()> now = &base::DateTime::now, QWidget* parent = nullptr);
  ~FullScreenFrameViewer() override;

  int index() const { return index_; }
  int nowIndex() const { return nowIndex_; }
  bool playing() const { return playing_; }

  // The play button: starts or stops the animation.
  void toggle();
  // The slider: stops a running animation, then shows frame round(value).
  void scrubTo(double value);
  // Closes the page (its route) with index() as the result.
  void closeViewer();
  // The time chip's text of the shown frame.
  QString timeChipText() const;

  QWidget* closeButton() const { return closeButton_; }
  common::PlayPauseButton* playPauseButton() const { return playButton_; }
  QSlider* slider() const { return slider_; }
  QLabel* timeChip() const { return timeChip_; }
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
  void replacePlayButton();

  std::vector<AnimationFrame> frames_;
  std::function<base::DateTime()> now_;
  int index_ = 0;
  int nowIndex_ = 0;
  bool playing_ = false;
  QTimer* playTimer_ = nullptr;
  AuroraImageView* image_ = nullptr;
  QWidget* closeButton_ = nullptr;
  QLabel* timeChip_ = nullptr;
  QWidget* bottomBar_ = nullptr;
  common::PlayPauseButton* playButton_ = nullptr;
  QSlider* slider_ = nullptr;
};

// Pushes the viewer on the navigator of `context` as an opaque full-screen
// page without a transition and completes with the index it closed with;
// none when it was removed another way or could not open.
QCoro::Task<std::optional<int>> openFullScreenFrameViewer(QWidget* context, std::vector<AnimationFrame> frames,
                                                          int startIndex, int nowIndex);

}  // namespace orvane::weather
