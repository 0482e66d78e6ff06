// The weather page over a 16-day hourly forecast (384 hours, every row of
// every category): the page to its first frame, built, laid out at 420 × 1150
// and grabbed once, and one frame of the grid as the focus slides by a
// quarter of an hour.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <array>
#include <cstdlib>
#include <string>

#include "platform/core/app_directories.h"
#include "platform/core/microtask_queue.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"
#include "weather/forecast/ui/weather_panel_view.h"
#include "weather/forecast/weather_model_choice.h"
#include "bench/support/scratch_application.h"

namespace {

using orvane::base::DateTime;
using orvane::weather::ForecastHour;
using orvane::weather::PointForecast;

// The setup sits in the initialiser of a local static, so it runs once per process however often
// this is called. Both benchmarks call it first, since Qt widgets need the application to exist
// before they are constructed.
void ensureApplication() {
  static const bool ready = [] {
    orvane::bench::ensureScratchWidgetApplication("weather_grid_bench");
    orvane::root::installL10nPorts();
    return true;
  }();
  (void)ready;
}

// Built on the first call and then shared by reference. The values follow from the hour index
// alone, with nothing random, so each run measures the same page.
const PointForecast& sixteenDays() {
  static const PointForecast forecast = [] {
    PointForecast f;
    for (int i = 0; i < 16 * 24; ++i) {
      ForecastHour h;
      // The hour argument runs past 23 and counts on DateTime to carry it into later days: i = 30
      // stands for 16 June, 06:00.
      h.localTime = DateTime::local(2024, 6, 15, i);
      h.time = h.localTime.toUtc();
      h.weatherCode = std::array{0, 1, 2, 3, 61, 95}[static_cast<std::size_t>(i % 6)];
      h.cloudTotal = (i * 13) % 100;
      h.cloudLow = (i * 7) % 100;
      h.cloudMid = (i * 11) % 100;
      h.cloudHigh = (i * 17) % 100;
      h.temperature = 8 + (i % 24) * 0.7;
      // This line and the next dereference the temperature, so it has to be assigned first. It
      // climbs from 8 to 24.1 over a day and drops back at midnight.
      h.apparentTemperature = *h.temperature - 1;
      h.dewPoint = *h.temperature - 6;
      h.windSpeed = 5 + i % 30;
      h.windGusts = 12 + i % 40;
      h.windDirection = (i * 15) % 360;
      h.precipitationProbability = (i * 9) % 100;
      h.precipitation = (i % 5) * 0.4;
      h.rain = (i % 5) * 0.3;
      h.showers = (i % 3) * 0.2;
      h.snowfall = 0;
      h.pm2_5 = 5 + i % 30;
      h.pm10 = 10 + i % 40;
      h.dust = i % 20;
      h.usAqi = 20 + i % 80;
      // A step instead of a curve: hours 6 to 20 of a day get 30, the other nine get -10.
      h.sunAltitude = (i % 24) > 5 && (i % 24) < 21 ? 30 : -10;
      f.hours.push_back(std::move(h));
    }
    return f;
  }();
  return forecast;
}

// There is no co_await, so nothing is waited for, and each task gets its own copy of the shared
// forecast.
QCoro::Task<PointForecast> ready() { co_return sixteenDays(); }

// The lambdas keep the pointer, not the time, so the caller's variable must outlive the page. Both
// benchmarks declare it before the window, which is therefore destroyed first.
orvane::weather::WeatherPanelServices services(DateTime* planningTime) {
  orvane::weather::WeatherPanelServices s;
  s.currentPlace = [] { return std::optional(orvane::common::GeoPoint{47.376, 8.541}); };
  s.planningTimeInDisplayZone = [planningTime] { return *planningTime; };
  s.nowInDisplayZone = [] { return DateTime::local(2024, 6, 15, 12); };
  s.fetchLive = [](double, double, bool) { return ready(); };
  s.fetchArchive = [](DateTime, DateTime, double, double) { return ready(); };
  s.currentPlanningTime = [planningTime] { return std::optional(*planningTime); };
  s.setPlanningTime = [planningTime](DateTime t) { *planningTime = t; };
  return s;
}

void BM_WeatherPageFirstFrame(benchmark::State& state) {
  ensureApplication();
  orvane::weather::weatherModelChoice().setValue(std::nullopt);
  DateTime planningTime = DateTime::local(2024, 6, 22, 12, 20);
  for (auto _ : state) {
    // Created anew in each iteration, so that no widget carries over to the next first frame. The
    // page is its child and is deleted with it.
    QWidget window;
    window.resize(420, 1150);
    orvane::root::provideRootLocalization(&window);
    auto* page = new orvane::weather::WeatherPanelView({}, services(&planningTime),
                                                       orvane::weather::SoundingViewServices{}, &window);
    page->resize(window.size());
    window.show();
    // Queued continuations run before the events, so that a forecast they deliver is in place
    // before the page is grabbed.
    orvane::platform::drainMicrotasks();
    QApplication::processEvents();
    const QPixmap frame = window.grab();
    benchmark::DoNotOptimize(frame.cacheKey());
    if (page->table() == nullptr) state.SkipWithError("the grid did not show");
    state.PauseTiming();
    orvane::platform::drainMicrotasks();
    state.ResumeTiming();
  }
  state.counters["hours"] = static_cast<double>(sixteenDays().hours.size());
}
BENCHMARK(BM_WeatherPageFirstFrame)->Unit(benchmark::kMillisecond);

void BM_WeatherGridScrollFrame(benchmark::State& state) {
  ensureApplication();
  DateTime planningTime = DateTime::local(2024, 6, 22, 12, 20);
  QWidget window;
  window.resize(420, 1150);
  orvane::root::provideRootLocalization(&window);
  auto* page = new orvane::weather::WeatherPanelView({}, services(&planningTime),
                                                     orvane::weather::SoundingViewServices{}, &window);
  page->resize(window.size());
  window.show();
  orvane::platform::drainMicrotasks();
  QApplication::processEvents();
  if (page->table() == nullptr) {
    state.SkipWithError("the grid did not show");
    return;
  }
  QPixmap canvas(page->table()->size());
  for (auto _ : state) {
    // The variable has to move before the notification, because the page's services read the time
    // through their pointer to it. The first pass goes from 12:20 to 12:35.
    planningTime = planningTime.add(orvane::base::Duration::minutes(15));
    page->state().onPlanningTimeChanged();
    page->table()->render(&canvas);
    benchmark::DoNotOptimize(canvas.cacheKey());
  }
}
BENCHMARK(BM_WeatherGridScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
