// One paint of the space-weather line chart over a 7-day window: a series of
// 10,080 one-minute samples with a dashed companion and a readout series of
// the same length, the cursor at a planning time and the day/night band, on a
// 360 × 187 card canvas. Reading the 7-day products takes about 21 ms
// (BM_SevenDaySolarWind); reading and painting together should stay under
// 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <memory>

#include "weather/space_weather/ui/time_series_chart_painter.h"

namespace {

using namespace orvane;
using base::DateTime;
using base::Duration;

void ensureApplication() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "space_weather_charts_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

std::shared_ptr<std::vector<weather::TimedValue>> minuteSeries(const DateTime& start, double phase) {
  auto samples = std::make_shared<std::vector<weather::TimedValue>>();
  for (int m = 0; m < 7 * 24 * 60; ++m) {
    samples->push_back({(start + Duration::minutes(m)).toUtc(), 8 * std::sin(m / 300.0 + phase) + std::sin(m * 0.37)});
  }
  return samples;
}

void BM_PaintSevenDayChart(benchmark::State& state) {
  ensureApplication();
  const bool withDashed = state.range(0) != 0;
  const DateTime start = DateTime::utc(2026, 3, 3);
  weather::TimeSeriesChartPainter chart;
  chart.samples = minuteSeries(start, 0);
  if (withDashed) chart.dashedSeries = minuteSeries(start, 1);
  chart.readoutSeries = minuteSeries(start, 2);
  chart.start = start;
  chart.end = start + Duration::days(7);
  chart.now = chart.end;
  chart.planningTime = start + Duration::days(5);
  chart.decimals = 1;
  chart.readoutDecimals = 1;
  chart.showPair = true;
  chart.includeZero = true;
  chart.seriesColour = QColor::fromRgba(0xFF42A5F5u);
  chart.dashedColour = QColor::fromRgba(0xFFFF9F40u);
  chart.gridColour = QColor::fromRgba(0xFF404040u);
  chart.labelColour = QColor::fromRgba(0xFFA0A0A0u);
  chart.cursorColour = QColor::fromRgba(0xFFFFFFFFu);
  chart.timeLabel = [](const DateTime& local) { return QString::number(local.day()); };
  chart.latitude = 64.8;
  chart.longitude = -147.7;
  QImage image(360, 187, QImage::Format_ARGB32_Premultiplied);
  QWidget context;
  for (auto _ : state) {
    image.fill(0xFF101010u);
    QPainter painter(&image);
    weather::paintTimeSeriesChart(chart, painter, QSizeF(image.size()), &context);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
// Argument 1 adds the dashed companion series.
BENCHMARK(BM_PaintSevenDayChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
