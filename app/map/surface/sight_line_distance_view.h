#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/core/listener_handle.h"

namespace orvane::map {
struct HomeMapCameraState;
}

namespace orvane::map {

class HomeMapController;

// What the sight-line view knows while a pin is dragged.
struct SightLineDistanceState {
  bool busy = false;     // a computation is running
  bool pending = false;  // the pin moved again meanwhile
  std::optional<double> distance{};  // metres, the last one computed
};

// The distance from the dragged pin (camera or scene) to the other pin,
// recomputed as the pin moves: one computation at a time, later moves
// collapse into one follow-up run so the last position is always computed.
// The distance goes when the drag ends. UI thread.
class SightLineDistanceView : public QWidget {
 public:
  SightLineDistanceView(QString label, HomeMapController& controller, map::HomeMapCameraState& pins,
                        QWidget* parent = nullptr);
  ~SightLineDistanceView() override;

  const SightLineDistanceState& state() const { return state_; }
  // The computation: asks the map for the point under the dragged pin.
  void updateSightLineDistance();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onDragChanged();
  QString text() const;

  QString label_;
  HomeMapController& controller_;
  map::HomeMapCameraState& pins_;
  SightLineDistanceState state_;
  platform::ListenerHandle dragListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::map
