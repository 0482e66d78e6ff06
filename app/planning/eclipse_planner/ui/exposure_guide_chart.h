#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/settings/core/exposure_priorities.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/ui/exposure_guide_chart_painter.h"

class QTimer;

namespace orvane::planning {

// The colour of an exposure subject's curve: grey for the background, the
// palette's sun, moon and Milky Way colours.
QColor exposureSubjectColor(common::ExposureSubject subject);

// Each subject's EV at each row (NaN where it does not apply), from the
// subjects' light at the rows' times with the sky-glow EV.
std::vector<ChartSubjectSeries> subjectEvSeries(const std::vector<EclipseExposureRow>& rows,
                                                const common::ExposureSubjectSet& subjects, double latitude,
                                                double longitude, double skyglowEv);

// The thin strip under the chart with an arrow at now; redraws each second.
class ChartNowMarker : public QWidget {
 public:
  ChartNowMarker(std::int64_t firstMs, std::int64_t lastMs, std::function<std::int64_t()> nowMs = {},
                 QWidget* parent = nullptr);
  // The arrow's left edge at the last paint; none while now is outside the rows.
  std::optional<double> arrowLeft() const;
  QTimer* ticker() const { return ticker_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::int64_t first_;
  std::int64_t last_;
  std::function<std::int64_t()> now_;
  QTimer* ticker_;
};

// What the "Exposure over time" panel shows.
struct ExposureGuideChartParams {
  std::vector<EclipseExposureRow> rows;
  common::ExposureSubjectSet subjects;
  double latitude = 0;
  double longitude = 0;
  bool bracketsOn = false;
  std::optional<std::int64_t> selectedTimeMs;
  std::optional<std::int64_t> peakTimeMs;  // greatest eclipse; no ring without one
  std::vector<std::pair<std::int64_t, double>> measured;
  std::function<void(const EclipseExposureRow&)> onRowTap;
  // The sky-glow EV; 0 when absent.
  std::function<std::optional<double>()> skyglowEv;
  // The clock of the now marker; the synced UTC time when absent.
  std::function<std::int64_t()> nowMs;
};

// The painter's inputs for the panel's rows (main series the bright bracket
// end with brackets on, the bottom series the dark end).
ExposureGuideChartInputs exposureGuideChartInputs(const QWidget* context, const ExposureGuideChartParams& params);

// The legend entries in order: (label key, colour, line sample).
struct ChartLegendItem {
  std::string labelKey;
  QColor colour;
  bool lineSample = false;
};
std::vector<ChartLegendItem> chartLegendItems(const QWidget* context, const ExposureGuideChartParams& params);

// The panel: title, 150-px plot (a tap selects the nearest row), now marker
// and legend. Empty and zero-size with fewer than 2 rows or no subject.
class ExposureGuideChart : public QWidget {
 public:
  explicit ExposureGuideChart(ExposureGuideChartParams params, QWidget* parent = nullptr);
  QWidget* plot() const { return plot_; }
  ChartNowMarker* nowMarker() const { return marker_; }

 private:
  ExposureGuideChartParams params_;
  QWidget* plot_ = nullptr;
  ChartNowMarker* marker_ = nullptr;
};

}  // namespace orvane::planning
