#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

#include "weather/space_weather/core/animation_frames.h"
#include "weather/space_weather/ui/full_screen_frame_page.h"

class QLabel;

namespace orvane::weather {

// The full-screen player of the animation cards' timed frames: the frame
// image read through the card picture cache, the previous frame kept on
// screen while the next loads; the time chip with "Measured" or "Forecast";
// the slider's secondary track at the frame nearest now.
class FullScreenFrameViewer : public FullScreenFramePage {
  Q_OBJECT

 public:
  // `frames` holds at least one frame; `startIndex` is clamped into it.
  // `now` gives the current time the forecast tag is told by.
  FullScreenFrameViewer(std::vector<AnimationFrame> frames, int startIndex, int nowIndex,
                        std::function<base::DateTime()> now = &base::DateTime::now, QWidget* parent = nullptr);

  int nowIndex() const { return nowIndex_; }
  // The time chip's text of the shown frame.
  QString timeChipText() const;
  QLabel* timeChip() const { return timeChip_; }

 protected:
  void showImage(int index) override;
  void frameChanged() override;
  void layoutExtras(const QRect& area) override;

 private:
  std::vector<AnimationFrame> frames_;
  std::function<base::DateTime()> now_;
  int nowIndex_ = 0;
  QLabel* timeChip_ = nullptr;
};

// Pushes the viewer on the navigator of `context` as an opaque full-screen
// page without a transition and completes with the index it closed with;
// none when it was removed another way or could not open.
QCoro::Task<std::optional<int>> openFullScreenFrameViewer(QWidget* context, std::vector<AnimationFrame> frames,
                                                          int startIndex, int nowIndex);

}  // namespace orvane::weather
