#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/selection/ui/readout_action.h"
#include "map/selection/ui/sheet_action.h"

namespace orvane::map {

// The distance readouts of a point, as bar actions: to the camera pin
// ("Camera"), the scene pin ("Scene"), the shown device position ("Current",
// only with includeCurrent) and the map centre ("Center"), each only when it
// has a point. `context` gives the messages.
std::vector<SheetAction> pointDistanceReadouts(const QObject* context, const common::GeoPoint& point,
                                               bool includeCurrent = true);

// The "Pin camera" and "Pin scene" actions of a point, each only when asked
// for and when that pin is not already within 1 metre of the point. The
// camera placement checks the rooftop; the scene one runs onPinScene when
// given instead of placing the scene pin.
struct PinPlacementOptionsForPoint {
  bool includeCamera = true;
  bool includeScene = true;
  std::function<void()> onPinScene{};
};
std::vector<SheetAction> pinPlacementActions(const QObject* context, const common::GeoPoint& point,
                                             const PinPlacementOptionsForPoint& options = {});

// The line under a published marker naming who submitted it: none for a
// missing or blank name; the application's own account "orvanephoto" is
// named as the application's creator.
std::optional<QString> markerAuthorNote(const QObject* context, const std::optional<std::string>& authorName);

// A tappable row of a check box and its label; a tap reports the opposite
// of the value. The row holds no state of its own.
class CheckboxRow : public QWidget {
 public:
  CheckboxRow(bool value, QString label, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

  bool value() const { return value_; }
  void setValue(bool value);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool value_;
  QString label_;
  std::function<void(bool)> onChanged_;
};

}  // namespace orvane::map
