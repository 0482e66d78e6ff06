/*
 * Builds a caption from a name and a distance and shortens it to the label's width. The full
 * caption is kept in text_, and fit() starts from it after every resize, so text cut in a narrow
 * label returns when the label widens.
 */
#include "map/selection/ui/name_distance_caption.h"

#include <QFontMetricsF>

#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "map/pins/home_map_pins.h"

namespace orvane::map {

QString NameDistanceCaption::captionText(const QString& name, std::optional<double> distanceMetres) {
  std::optional<double> metres = distanceMetres;
  if (!metres) {
    const std::optional<common::GeoPoint>& camera = cameraPinLocation().value();
    const std::optional<common::GeoPoint>& scene = scenePinLocation().value();
    if (camera && scene) metres = common::distanceBetween(*camera, *scene);
  }
  // The formatter takes kilometres: 1500 m is passed as 1.5.
  const QString distance =
      metres ? QString::fromStdString(common::formatDistanceKm(*metres / 1000.0)) : QStringLiteral("–");
  return name + QStringLiteral(" · ") + distance;
}

NameDistanceCaption::NameDistanceCaption(QString name, std::optional<double> distanceMetres, QWidget* parent)
    : QLabel(parent), text_(captionText(name, distanceMetres)) {
  setWordWrap(true);
  setText(text_);
}

void NameDistanceCaption::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  fit();
}

void NameDistanceCaption::fit() {
  const QFontMetricsF metrics(font());
  const int width = std::max(1, this->width());
  const auto lines = [&](const QString& text) {
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height() / metrics.lineSpacing();
  };
  QString shown = text_;
  // Two wrapped lines measure about 2 line spacings and three about 3, so 2.05 leaves room for
  // rounding without letting a third line in.
  if (lines(shown) > 2.05) {
    QString cut = text_;
    while (!cut.isEmpty() && lines(cut + QStringLiteral("…")) > 2.05) cut.chop(1);
    shown = cut.trimmed() + QStringLiteral("…");
  }
  // Setting the text only when it differs avoids needless layout work, which could lead to another
  // resize.
  if (shown != text()) setText(shown);
}

}  // namespace orvane::map
