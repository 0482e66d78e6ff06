#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QSlider;

namespace orvane::common::inline widgets {
class PlayPauseButton;
}  // namespace orvane::common::widgets

namespace orvane::planning {

class EclipsePlayerCanvas;
class EclipsePlayerHeader;
class EclipsePlayerState;

// The playback row: the play/pause button (the large one full screen), a
// 4-pixel gap and the position slider from 0 to 1 filling the rest (accent
// track before the thumb, border after it). A drag reports every change to
// onScrub and the final value to onScrubEnd.
class EclipsePlayerControls : public QWidget {
 public:
  struct Actions {
    std::function<void()> onPlayPause;
    std::function<void(double)> onScrub;
    std::function<void(double)> onScrubEnd;
  };

  EclipsePlayerControls(Actions actions, bool large, QWidget* parent = nullptr);

  // Shows the playing state and the position (clamped to 0..1); a slider held
  // by the user keeps its place.
  void show(bool playing, double position);

  common::PlayPauseButton* playPauseButton() const { return button_; }
  QSlider* slider() const { return slider_; }
  // The slider's value as a position, 0 to 1.
  double sliderPosition() const;

 private:
  void placeButton(bool playing);

  Actions actions_;
  bool large_;
  QHBoxLayout* row_;
  common::PlayPauseButton* button_ = nullptr;
  QSlider* slider_;
};

// Shows the state's current position on the three parts every player view has.
void showPlayerPosition(const EclipsePlayerState& state, EclipsePlayerCanvas& canvas, EclipsePlayerHeader& header,
                        EclipsePlayerControls& controls);

}  // namespace orvane::planning
