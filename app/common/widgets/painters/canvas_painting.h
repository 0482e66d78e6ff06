#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

#include "base/date_time.h"

class QPainter;
class QPainterPath;
class QWidget;

namespace orvane::common::inline widgets {

// Painting routines that many custom painters share.

// Where a label stands beside its point.
enum class LabelAlignment { left, centre, right };

// The angle (degrees) by which the view is rolled, so that labels can be kept
// level: the viewfinder's (PaintersViewfinderPort), else 0.
double levelTextAngle();

// One line of `text` at (x, y), vertically centred on it: left of the point
// (its right edge 4 px away) for left, right of it for right, else centred.
// The size is `fontSize` (logical pixels) times the text scale above
// `context`; the text is turned about the point against the level-text angle.
void paintTextLabel(QPainter& painter, const QWidget* context, const QString& text, LabelAlignment alignment,
                    const QColor& color, double x, double y, double fontSize);

// A disc of `radius` filled with a radial gradient from `inner` at the centre
// to `outer` at its edge; nothing for a radius that is 0, negative or NaN.
void paintGlow(QPainter& painter, QPointF centre, double radius, const QColor& inner = QColor::fromRgba(0xFFFFE7A8u),
               const QColor& outer = QColor::fromRgba(0xFFFFB238u));

// Fills `rect` with the sky colours of the Sun's altitude from `start` to
// `end` at the place (degrees), left to right; a pill when rounded. Nothing
// when the span is empty.
void paintDaylightGradient(QPainter& painter, const QRectF& rect, const base::DateTime& end,
                           const base::DateTime& start, double latitude, double longitude, bool rounded = true,
                           int steps = 96);

// Fills `path` with `colour` blurred by a Gaussian of `sigma` logical pixels,
// in the painter's current coordinates: the soft shadows of knobs, arrows,
// labels and dots. Drawn through an image at the device's pixel ratio;
// nothing for an empty path.
void paintBlurredPath(QPainter& painter, const QPainterPath& path, const QColor& colour, double sigma);

}  // namespace orvane::common::widgets
