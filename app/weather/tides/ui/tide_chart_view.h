#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "platform/core/listener_handle.h"
#include "weather/tides/core/tide_chart_readout.h"
#include "weather/tides/core/tide_chart_window.h"
#include "weather/tides/core/marine_model_forecast.h"
#include "weather/tides/core/tide_data.h"
#include "weather/tides/core/tide_regime.h"
#include "weather/tides/core/tide_station.h"
#include "weather/tides/ui/height_profile_painter.h"

class QLabel;
class QVBoxLayout;

namespace orvane::weather {

// The 120-px tide curve of a chart body; a tap or drag moves the planning
// time to the time under the touch (feedback on the tap only).
class TideChartCanvas : public QWidget {
 public:
  struct Input {
    std::shared_ptr<const std::vector<TidePoint>> series;  // drawn
    TideChartWindow window;
    std::vector<TideExtreme> extremes;
    base::DateTime referenceTime;
    base::DateTime now;
    double latitude = 0;
    double longitude = 0;
    std::vector<TideDatumLine> datumLines;
  };
  explicit TideChartCanvas(Input input, QWidget* parent = nullptr);
  const Input& input() const { return input_; }
  QSize sizeHint() const override { return {320, 120}; }
  // Takes a rebuilt input; the canvas repaints only when the curve's painter
  // says the new frame differs from the last one.
  void setInput(Input input);
  bool lastInputRepainted() const { return lastInputRepainted_; }

  // The planning time a touch at x sets, on the canvas' current width.
  void touchAt(double x, bool feedback);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  HeightProfilePainter painterFor(const Input& input) const;

  Input input_;
  bool lastInputRepainted_ = false;
};

// The body of the tide cards for the planning time: the height with its
// trend, the spring or neap chip, the next high or low water (a bell on a low
// water), the range or waves line and the curve. Rebuilt whenever the
// planning clock changes; `span` none follows tideChartSpan.
class TideChartView : public QWidget {
 public:
  // A station's data (its place draws the day-night strip).
  TideChartView(TideDataSet data, std::optional<TideRegime> regime, TideStation station,
                std::optional<base::Duration> span, QWidget* parent = nullptr);
  // The marine model's data (its sea point draws the day-night strip).
  TideChartView(MarineModelForecast data, std::optional<TideRegime> regime, std::optional<base::Duration> span,
                QWidget* parent = nullptr);
  ~TideChartView() override;

  // What the last build showed (tests read it).
  struct Shown {
    QString value;
    QString status;
    bool rising = false;
    std::optional<QString> regimeChip;
    std::optional<QString> beyondLine;
    std::optional<QString> nextLine;
    bool bell = false;
    std::optional<QString> rangeLine;
    std::optional<QString> wavesLine;         // the model's waves and swell
    std::optional<double> swellArrowDegrees;  // where the swell travels, clockwise from up
    TideChartCanvas* chart = nullptr;
  };
  const Shown& shown() const { return shown_; }
  // The bell's action, as a tap runs it.
  void ringBell();

 private:
  void build();
  void buildStationBody(QVBoxLayout* column, const base::DateTime& t, const base::DateTime& now);
  void buildModelBody(QVBoxLayout* column, const base::DateTime& t, const base::DateTime& now);
  void addWavesLine(QVBoxLayout* column, const base::DateTime& t);
  void startFollowing();
  void addHeader(QVBoxLayout* column, const TideHeightReadout& readout);
  void addNextLine(QVBoxLayout* column, const std::optional<TideExtreme>& next, const base::DateTime& t);
  // The chart of the window: the canvas of the last build when there is one,
  // else a new one.
  void placeChart(QVBoxLayout* column, const std::vector<TidePoint>& series, const std::vector<TideExtreme>& extremes,
                  TideChartCanvas::Input input);
  base::Duration span() const;

  std::optional<TideDataSet> station_;
  TideStation stationPlace_;
  std::optional<MarineModelForecast> model_;
  std::optional<TideRegime> regime_;
  std::optional<base::Duration> span_;
  std::optional<base::DateTime> bellTime_;
  Shown shown_;
  TideChartCanvas* canvas_ = nullptr;
  // The drawn samples of the last window, kept while the window stays.
  std::optional<TideChartWindow> samplesWindow_;
  std::shared_ptr<const std::vector<TidePoint>> windowSamples_;
  std::vector<platform::ListenerHandle> listeners_;
};

// "in 2 h 5 min" or "in 59m" for the wait until the next extreme.
QString formatTimeUntil(const QObject* context, base::Duration wait);

}  // namespace orvane::weather
