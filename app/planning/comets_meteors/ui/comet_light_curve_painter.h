#pragma once

#include <QPainter>
#include <QSizeF>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/core/comet_light_curve.h"
#include "planning/comets_meteors/core/comet_observation.h"

namespace orvane::planning {

// An altitude series of a chart: (altitude in degrees, instant).
using CometAltitudeSeries = std::vector<std::pair<double, base::DateTime>>;

// What one paint of a comet's light curve shows.
struct CometLightCurveInputs {
  double baseFontSize = 14;
  CometEntry comet;
  std::vector<CometObservation> observations;
  base::DateTime start;
  base::DateTime end;
  base::DateTime cursor;
  std::optional<CometLightCurveModel> model;
  std::shared_ptr<const common::AppLocalizations> messages;
  // Full screen only: the place and the two altitude series.
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<CometAltitudeSeries> cometAltitudes;
  std::optional<CometAltitudeSeries> moonAltitudes;
};

// Paints the predicted magnitude (and its forward-scattering brightening),
// the observations, the Sun elongation with the glare shaded, the perihelion
// and cursor markers and month ticks, and, for a place and at most 21 days,
// the night shading and the comet and Moon altitudes. The plot area runs
// from 34 px to the width − 30 px, from 10 px to the height − 22 px.
class CometLightCurvePainter {
 public:
  explicit CometLightCurvePainter(CometLightCurveInputs inputs) : inputs_(std::move(inputs)) {}
  const CometLightCurveInputs& inputs() const { return inputs_; }
  // Whether this painter draws differently from `old`: the font size, the
  // cursor, the number of observations, the fit, the comet, the window or an
  // altitude series changed. The language and the place alone do not count.
  bool shouldRepaint(const CometLightCurvePainter& old) const;
  void paint(QPainter& painter, const QSizeF& size, const QWidget* context) const;

 private:
  CometLightCurveInputs inputs_;
};

// A view that fills itself with a CometLightCurvePainter and repaints when
// new inputs draw differently (shouldRepaint); other new inputs are kept for
// the next paint.
class CometLightCurveView : public QWidget {
 public:
  explicit CometLightCurveView(QWidget* parent = nullptr);
  void setInputs(CometLightCurveInputs inputs);
  const CometLightCurveInputs& inputs() const { return painter_.inputs(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CometLightCurvePainter painter_{{}};
};

}  // namespace orvane::planning
