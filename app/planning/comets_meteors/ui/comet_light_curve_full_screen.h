#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "planning/comets_meteors/core/comet_chart_gestures.h"
#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/core/comet_light_curve.h"
#include "planning/comets_meteors/core/comet_observation.h"
#include "planning/comets_meteors/ui/comet_light_curve_painter.h"

namespace orvane::planning {

// What the details page hands the full-screen chart: fixed while it is open.
struct CometFullScreenChart {
  CometEntry comet;
  std::vector<CometObservation> observations;
  std::optional<CometLightCurveModel> model;
  base::DateTime cursor;
  CometChartRange range;  // the full range
  double latitude = 0;
  double longitude = 0;
};

// The comet and Moon altitudes over a visible range at most 21 days long, 301
// samples each (the comet's empty without elements); none beyond 21 days.
struct CometAltitudeCurves {
  std::optional<CometAltitudeSeries> comet;
  std::optional<CometAltitudeSeries> moon;
};
CometAltitudeCurves computeAltitudeCurves(const CometEntry& comet, const CometChartRange& visible, double latitude,
                                          double longitude);

// A comet's light curve over the whole window: pinch (or wheel) to zoom, drag
// to pan, double-tap to see the whole range again. At three weeks or less it
// carries the comet's and the Moon's altitudes. While shown, the window is
// full screen. The name and legend row stands above the chart, the hint under it.
class CometLightCurveFullScreen : public QWidget {
 public:
  CometLightCurveFullScreen(CometFullScreenChart chart, std::shared_ptr<const common::AppLocalizations> messages,
                            QWidget* parent = nullptr);
  ~CometLightCurveFullScreen() override;

  const CometChartRange& visibleRange() const { return visible_; }
  const CometAltitudeCurves& altitudeCurves() const { return curves_; }
  QWidget* chartBox() const { return chartBox_; }
  QWidget* header() const { return header_; }

  // The gestures, in chart-box coordinates.
  void beginPinch(double focalX);
  void updatePinch(double focalX, double scale);
  void resetRange();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void showRange(const CometChartRange& range);
  void refresh();
  double plotWidth() const;

  CometFullScreenChart chart_;
  std::shared_ptr<const common::AppLocalizations> messages_;
  CometChartRange visible_;
  CometChartRange gestureStart_;
  double gestureFraction_ = 0.5;
  CometAltitudeCurves curves_;
  QWidget* header_ = nullptr;
  QWidget* chartBox_ = nullptr;
  CometLightCurveView* view_ = nullptr;
  bool madeFullScreen_ = false;
};

}  // namespace orvane::planning
