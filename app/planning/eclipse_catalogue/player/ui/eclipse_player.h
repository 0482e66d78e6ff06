#pragma once

#include <QWidget>
#include <memory>

#include "planning/eclipse_catalogue/player/eclipse_player_services.h"
#include "planning/eclipse_catalogue/player/eclipse_player_state.h"

class QLabel;

namespace orvane::planning {

class EclipsePlayerCanvas;
class EclipsePlayerHeader;
class EclipsePlayerControls;

// The eclipse player card under an expanded catalogue row: the "Simulation"
// title, the sky canvas (1.35 wide per high) with its full-screen button, the
// phase and time header, the playback controls and, when the place has no
// terrain data, the flat-horizon note. Replays the eclipse from first to last
// contact in 18 seconds and keeps the planning time in step.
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

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();

  std::unique_ptr<EclipsePlayerState> state_;
  EclipsePlayerCanvas* canvas_ = nullptr;
  EclipsePlayerHeader* header_ = nullptr;
  EclipsePlayerControls* controls_ = nullptr;
  QLabel* terrainNote_ = nullptr;
};

}  // namespace orvane::planning
