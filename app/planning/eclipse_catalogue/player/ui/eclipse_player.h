#pragma once

#include <QWidget>
#include <memory>

#include "planning/eclipse_catalogue/player/eclipse_player_services.h"
#include "planning/eclipse_catalogue/player/eclipse_player_state.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

class EclipsePlayerTitle;
class EclipsePlayerCanvas;
class EclipsePlayerHeader;
class EclipsePlayerControls;
class EclipsePlayerFullScreen;

// The eclipse player card under an expanded catalogue row: the "Simulation"
// title, the sky canvas (1.35 wide per high) with its full-screen button, the
// phase and time header, the playback controls and, when the place has no
// terrain data, the flat-horizon note. Replays the eclipse from first to last
// contact in 18 seconds and keeps the planning time in step. Make it under
// the key eclipsePlayerKey gives, so that another eclipse or place makes a
// new player.
class EclipsePlayer : public QWidget {
 public:
  explicit EclipsePlayer(EclipsePlayerInput input, QWidget* parent = nullptr);
  EclipsePlayer(EclipsePlayerInput input, EclipsePlayerServices services, QWidget* parent = nullptr);
  ~EclipsePlayer() override;

  // Another eclipse (or the same with new circumstances) in this player.
  void setInput(EclipsePlayerInput input);

  EclipsePlayerState& state() { return *state_; }
  // Pushes the full-screen page over the application; it shares this
  // player's replay and zoom.
  void openPlayerFullScreen();

  EclipsePlayerCanvas* canvas() const { return canvas_; }
  EclipsePlayerHeader* header() const { return header_; }
  EclipsePlayerControls* controls() const { return controls_; }
  // The flat-horizon note, or nullptr while it is not shown.
  QWidget* terrainNote() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void layOut(int width);

  std::shared_ptr<EclipsePlayerState> state_;
  EclipsePlayerTitle* title_ = nullptr;
  EclipsePlayerCanvas* canvas_ = nullptr;
  EclipsePlayerHeader* header_ = nullptr;
  EclipsePlayerControls* controls_ = nullptr;
  QWidget* terrainNote_ = nullptr;
  platform::ListenerHandle stateListener_;
};

}  // namespace orvane::planning
