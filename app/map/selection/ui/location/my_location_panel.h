#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "platform/core/listener_handle.h"
#include "platform/services/device_location.h"

namespace orvane::map {

class SheetActionBar;
struct SheetAction;

// The body of the location sheet for the device's own position: keeps live
// position updates running while shown, shows the GPS altitude and accuracy,
// averages 10, 20 or 50 fixes into one point, hides the device location,
// and offers "Pin camera" and the distance readouts.
class MyLocationPanel : public QWidget {
 public:
  MyLocationPanel(common::GeoPoint point, QWidget* parent = nullptr);
  ~MyLocationPanel() override;

  SheetActionBar* bar() const { return bar_; }
  std::vector<SheetAction> actions() const;
  // The GPS altitude and accuracy readout texts.
  QString altitudeText() const;
  QString accuracyText() const;
  // Takes a device position event (the stream's, or a test's).
  void takeEvent(const platform::services::DevicePosition& event);

  // The averaging's completion: says how many fixes were averaged and
  // selects the averaged point; nothing once the panel is gone.
  void announceAveragedLocation(common::GeoPoint point, double accuracyM, int count);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  QCoro::Task<> lookUpElevation();

  common::GeoPoint point_;
  SheetActionBar* bar_ = nullptr;
  std::optional<platform::services::DevicePosition> latest_;
  std::optional<double> elevation_;
  platform::ListenerHandle events_;
  std::vector<platform::ListenerHandle> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Asks for the number of fixes to average: 10, 20 or 50; none when closed.
QCoro::Task<std::optional<int>> chooseAveragingSamples(const QWidget* context);

// Stops an averaging run (no completion), hides the device location (its
// updates stop and are not resumed in the foreground, its position is no
// longer shown) and clears the location selection.
void hideMyLocation();

}  // namespace orvane::map
