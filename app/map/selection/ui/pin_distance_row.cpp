/*
 * Shows how far and in which direction the scene pin lies from the camera pin. The work is in
 * refresh(), which combines the row's own point with the other pin's shared location and creates,
 * updates or removes the two tiles. The constructor, setPoint(), the other pin's listener and a
 * language change lead to it. Null tile pointers stand for the empty row, and the text getters
 * answer from them.
 */
#include "map/selection/ui/pin_distance_row.h"

#include <QEvent>
#include <QHBoxLayout>
#include <cmath>

#include "common/format/ephemeris_formats.h"
#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/readout_tile.h"
#include "map/selection/ui/selection_messages.h"

namespace orvane::map {

// std::fmod keeps the sign of its input, so -90 gives -90 and becomes 270 by adding a full turn.
QString azimuthReadout(const QObject* context, double bearingDegrees) {
  double reduced = std::fmod(bearingDegrees, 360.0);
  if (reduced < 0) reduced += 360.0;
  // The remainder is taken again after rounding: 359.7 rounds to 360 and must read 0. The compass
  // name below is chosen from the unrounded 359.7.
  const long whole = std::lround(reduced) % 360;
  const std::string point = common::compassPointName(
      [context](const std::string& key) { return selectionText(context, key).toStdString(); }, reduced);
  return QString::number(whole) + QStringLiteral("° ") + QString::fromStdString(point);
}

PinDistanceRow::PinDistanceRow(common::HomeMapPinKind kind, common::GeoPoint point, QWidget* parent)
    : QWidget(parent), kind_(kind), point_(point) {
  setObjectName(QStringLiteral("pin_distance_row"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  // Only the other pin is listened to; this pin's own moves arrive through setPoint().
  auto& other = kind_ == common::HomeMapPinKind::camera ? scenePinLocation() : cameraPinLocation();
  listeners_.push_back(other.addListener([this] { refresh(); }));
  refresh();
}

void PinDistanceRow::setPoint(common::GeoPoint point) {
  point_ = point;
  refresh();
}

std::optional<QString> PinDistanceRow::distanceText() const {
  return distance_ != nullptr ? std::optional(distance_->value()) : std::nullopt;
}

std::optional<QString> PinDistanceRow::azimuthText() const {
  return azimuth_ != nullptr ? std::optional(azimuth_->value()) : std::nullopt;
}

void PinDistanceRow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    // The tiles take their captions when they are built, so they are made anew in the new
    // language. Both pointers must be null before refresh(), which would otherwise only set new
    // values.
    delete distance_;
    delete azimuth_;
    distance_ = azimuth_ = nullptr;
    refresh();
  }
}

void PinDistanceRow::refresh() {
  const bool camera = kind_ == common::HomeMapPinKind::camera;
  const std::optional<common::GeoPoint> other = camera ? scenePinLocation().value() : cameraPinLocation().value();
  if (!other) {
    delete distance_;
    delete azimuth_;
    distance_ = azimuth_ = nullptr;
    return;
  }
  // The direction runs from camera to scene whichever pin's sheet this is, so both sheets show the
  // same azimuth rather than opposite ones.
  const common::GeoPoint from = camera ? point_ : *other;
  const common::GeoPoint to = camera ? *other : point_;
  const QString distance =
      QString::fromStdString(common::formatDistanceKm(common::distanceBetween(from, to) / 1000.0));
  const QString azimuth = azimuthReadout(this, common::bearingBetween(from, to));
  // The tiles are created and deleted together, so testing one pointer is enough for both.
  if (distance_ == nullptr) {
    distance_ = new ReadoutTile("straighten", selectionText(this, "text_distance"), distance, this);
    azimuth_ = new ReadoutTile("explore", selectionText(this, "text_azimuth"), azimuth, this);
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->addWidget(distance_, 1);
    row->addWidget(azimuth_, 1);
  } else {
    distance_->setValue(distance);
    azimuth_->setValue(azimuth);
  }
}

}  // namespace orvane::map
