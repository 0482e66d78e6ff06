#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;

namespace orvane::common::inline widgets {
class AnimationSpanSelector;
class PlayPauseButton;
}  // namespace orvane::common::widgets

namespace orvane::planning {

// The row under the atlas: the shared replay-span selector, space, and the
// play/pause button (pause while playing) that calls onToggle.
class LiveMoonAnimationBar : public QWidget {
 public:
  LiveMoonAnimationBar(bool playing, std::function<void()> onToggle, QWidget* parent = nullptr);
  void setPlaying(bool playing);
  common::PlayPauseButton* playPauseButton() const { return button_; }
  common::AnimationSpanSelector* spanSelector() const { return span_; }

 private:
  std::function<void()> onToggle_;
  QHBoxLayout* row_;
  common::AnimationSpanSelector* span_;
  common::PlayPauseButton* button_ = nullptr;
};

}  // namespace orvane::planning
