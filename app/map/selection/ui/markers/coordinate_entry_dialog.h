#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"

class QLabel;
class QPushButton;

namespace orvane::map {

class CoordinateTextField;
class MarkerDialogFrame;

// A coordinate as an entry field shows it: six decimals without trailing
// zeros or a bare point (35.5, 139, -0.000001).
std::string formatCoordinateInput(double value);

// The dialog in which the user types a marker's latitude and longitude: the
// format hint, the two fields filled from the initial point, an error line
// while the fields give no point (and are not both blank), Cancel and Set
// (enabled only while they give a point). Set, or Return in a field, closes
// it with the point ({"lat", "lng"}); Cancel with nothing.
class CoordinateEntryDialog : public QWidget {
 public:
  explicit CoordinateEntryDialog(const common::GeoPoint& initial, const QWidget* context = nullptr,
                                 QWidget* parent = nullptr);

  CoordinateTextField* latitudeField() const { return latitude_; }
  CoordinateTextField* longitudeField() const { return longitude_; }
  QPushButton* setButton() const { return set_; }
  QPushButton* cancelButton() const { return cancel_; }
  // The error line, hidden while the fields give a point or are both blank.
  QLabel* errorLine() const { return error_; }
  // The point the fields give now.
  std::optional<common::GeoPoint> typedPoint() const;
  // Closes with the typed point; nothing without one.
  void submit();

 private:
  void refresh();

  common::GeoPoint initial_;
  MarkerDialogFrame* frame_ = nullptr;
  CoordinateTextField* latitude_ = nullptr;
  CoordinateTextField* longitude_ = nullptr;
  QLabel* error_ = nullptr;
  QPushButton* set_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Shows the coordinate entry over `context` with the marker's position;
// completes with the typed point, or none when it is cancelled or dismissed.
QCoro::Task<std::optional<common::GeoPoint>> showCoordinateEntry(const QWidget* context, common::GeoPoint initial);

}  // namespace orvane::map
