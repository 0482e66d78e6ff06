#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "map/painters/core/sounding_chart_geometry.h"
#include "weather/forecast/core/pressure_level_sounding.h"
#include "weather/forecast/core/sounding_parcel_analysis.h"

class QVBoxLayout;

namespace orvane::weather {

// Where the sounding view fetches: the planning place and the sounding
// service; the display zone's today for the reach of the request.
struct SoundingViewServices {
  std::function<std::optional<common::GeoPoint>()> currentPlace;
  std::function<base::DateTime()> nowInDisplayZone;
  std::function<QCoro::Task<PressureLevelSounding>(base::DateTime time, bool force, double latitude,
                                                   double longitude)>
      fetch;
  static SoundingViewServices standard();
};

// The Skew-T plot of one hour's levels ("sounding-plot"): the surface parcel
// analysis is made when the levels are given, and the plot is painted with
// the sounding chart painter, the parcel path, its energy bands and the
// moist adiabats from −20 to 40 °C.
class SkewTChart : public QWidget {
 public:
  explicit SkewTChart(std::vector<map::SoundingLevel> levels, QWidget* parent = nullptr);
  const SoundingAnalysis& analysis() const { return analysis_; }
  QSize sizeHint() const override { return QSize(320, 300); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<map::SoundingLevel> levels_;
  SoundingAnalysis analysis_;
  std::vector<std::vector<map::SoundingPoint>> moistAdiabats_;
};

// The moist adiabats of the chart: from −20, −10 … 40 °C at 1000 hPa, first
// carried to 1050 hPa, then every 10 hPa up to 30 hPa.
std::vector<std::vector<map::SoundingPoint>> soundingMoistAdiabats();

// The sounding view that replaces the table while it is open: its category
// bar (the sounding toggle) on top, then the loading spinner, the error, "No
// forecast available at this time." or the chart of the hour nearest the
// shown time (in the numbers mode the table of its levels). It loads the
// shown day's sounding and loads again when the day changes, bypassing the
// cache when the refresh count rises.
class SoundingView : public QWidget {
 public:
  explicit SoundingView(SoundingViewServices services, QWidget* parent = nullptr);
  ~SoundingView() override;

  // The view's inputs; the bar replaces the previous one. The first inputs,
  // a new day or a higher refresh count load the sounding.
  void setInputs(base::DateTime shownTime, bool numbers, QWidget* categoryBar, int refreshCount);

  // The loader's state.
  bool loading = false;
  std::optional<std::string> error;
  std::optional<PressureLevelSounding> sounding;

  QCoro::Task<> loadSounding(bool forceRefresh);

 private:
  void rebuild();
  QWidget* buildContent();

  base::DateTime shownTime_{};
  bool numbers_ = false;
  QWidget* categoryBar_ = nullptr;
  std::optional<SoundingViewInputs> inputs_;
  SoundingViewServices services_;
  QVBoxLayout* column_ = nullptr;
  int generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::weather
