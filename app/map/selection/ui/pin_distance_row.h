#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class ReadoutTile;

// The camera-to-scene distance and azimuth of a pin sheet: two readout tiles
// side by side, following the other pin's point; an empty box while the
// other pin is not placed.
class PinDistanceRow : public QWidget {
 public:
  PinDistanceRow(common::HomeMapPinKind kind, common::GeoPoint point, QWidget* parent = nullptr);

  // The pin's own point moved (the sheet's new selection).
  void setPoint(common::GeoPoint point);

  // The shown texts, none while the row is empty.
  std::optional<QString> distanceText() const;
  std::optional<QString> azimuthText() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refresh();

  common::HomeMapPinKind kind_;
  common::GeoPoint point_;
  ReadoutTile* distance_ = nullptr;
  ReadoutTile* azimuth_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

// The azimuth readout of a bearing (degrees, any range): reduced to 0..360,
// rounded to a whole number, then "° " and the compass point's name.
QString azimuthReadout(const QObject* context, double bearingDegrees);

}  // namespace orvane::map
