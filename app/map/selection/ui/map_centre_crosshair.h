#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "map/selection/ui/crosshair_press_recorder.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::map {

// The crosshair at the centre of the home map, shown while the map centre is
// what the user works with: in paste mode (where a pasted marker lands) and
// while the map centre is the selection. It sits in the press recorder, so
// that a tap near it offers the map centre as a candidate. It lets every
// pointer event through to the map and keeps to the centre of `pane` (the
// widget the map fills) as the pane resizes.
class MapCentreCrosshair : public QObject {
 public:
  explicit MapCentreCrosshair(QWidget* pane);
  // Takes the crosshair away with it; whoever built it owns it.
  ~MapCentreCrosshair() override;

  // The recorder with the mark, a child of the pane; null once the pane went.
  CrosshairPressRecorder* view() const { return view_.data(); }
  // Whether the map centre is in use, so that the crosshair shows.
  static bool wanted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void place();

  QPointer<QWidget> pane_;
  QPointer<CrosshairPressRecorder> view_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
