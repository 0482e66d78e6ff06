#pragma once

#include <QWidget>

#include "map/state/home_map_controller.h"
#include "platform/core/listener_handle.h"
#include "user_data/scene_history/scene_history.h"

namespace orvane::map {

class CameraActivityChip;
class MapCompassButton;
class SceneHistoryButton;

// The small controls over the home map's top-left corner: the camera
// activity chip, the compass and the undo/redo pill (shown while the
// history's controls are). It follows the map's size and keeps to the size
// of what it shows. UI thread.
class HomeMapChrome : public QWidget {
 public:
  explicit HomeMapChrome(QWidget* map, HomeMapController& controller = HomeMapController::instance(),
                         user_data::SceneHistory& history = user_data::sceneHistory());
  ~HomeMapChrome() override;

  CameraActivityChip* chip() const { return chip_; }
  MapCompassButton* compass() const { return compass_; }
  QWidget* historyPill() const { return pill_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  user_data::SceneHistory& history_;
  CameraActivityChip* chip_;
  MapCompassButton* compass_;
  QWidget* pill_;
  platform::ListenerHandle controlsListener_;
};

}  // namespace orvane::map
