#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "planning/eclipse_catalogue/player/eclipse_player_state.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

class EclipsePlayerCanvas;
class EclipsePlayerHeader;
class EclipsePlayerControls;

// The full-screen player panel: a close button at the right, the sky canvas
// (without its full-screen button) filling the height, a 12-pixel gap, the
// phase and time header, a 6-pixel gap and the large playback controls;
// padded 16 left and right, 8 above and 16 below. It shows what the player
// state holds at each change, so the position, the phase and the slider
// always show the same moment.
class EclipsePlayerFullScreenView : public QWidget {
 public:
  EclipsePlayerFullScreenView(std::shared_ptr<EclipsePlayerState> state, std::function<void()> onClose,
                              QWidget* parent = nullptr);

  EclipsePlayerCanvas* canvas() const { return canvas_; }
  EclipsePlayerHeader* header() const { return header_; }
  EclipsePlayerControls* controls() const { return controls_; }
  QWidget* closeButton() const { return close_; }

 private:
  void rebuild();

  std::shared_ptr<EclipsePlayerState> state_;
  QWidget* close_;
  EclipsePlayerCanvas* canvas_;
  EclipsePlayerHeader* header_;
  EclipsePlayerControls* controls_;
  platform::ListenerHandle stateListener_;
};

// The full-screen page of the eclipse player: the panel on black. It shares
// the card's state, so a replay keeps running when it opens and closes.
class EclipsePlayerFullScreen : public QWidget {
 public:
  explicit EclipsePlayerFullScreen(std::shared_ptr<EclipsePlayerState> state, QWidget* parent = nullptr);

  EclipsePlayerFullScreenView* view() const { return view_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  EclipsePlayerFullScreenView* view_;
};

// Pushes the full-screen page over the application from `context`.
void openPlayerFullScreen(const QWidget* context, std::shared_ptr<EclipsePlayerState> state);

}  // namespace orvane::planning
