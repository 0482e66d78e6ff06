#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QTimer>
#include <QWidget>

#include "common/widgets/controls/queued_call.h"

#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/weather_tab/weather_tab_loader.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {
class EphemerisPageContext;
class EphemerisTileRow;
}  // namespace orvane::planning

namespace orvane::planning::ephemeris {

// What the page hands the weather tab.
struct WeatherTabPageInputs {
  bool isCurrentTab = false;
  std::optional<std::string> highlightedKey;  // none unless the tab is current
  double panelLevel = 1;
  // Opens the page's weather forecast tool at a category.
  std::function<void(WeatherForecastInitialCategory)> openForecast;
};

// The weather tab: four tiles summing up the planning hour's weather at the
// planning place. Loads the day's hours while it is the current tab, and
// shows the photography risks in turn every 3.5 s when there are several.
class WeatherTabView : public QWidget {
 public:
  explicit WeatherTabView(WeatherTabPageInputs inputs, QWidget* parent = nullptr);
  ~WeatherTabView() override;

  void setPageInputs(WeatherTabPageInputs inputs);
  // Builds the tiles again (and loads when the key changed).
  void rebuild();

  const WeatherTabLoader& loader() const { return loader_; }
  EphemerisTileRow* tileRow() const { return row_; }
  int riskCounter() const { return riskCounter_; }
  bool riskTickerRunning() const { return riskTicker_.isActive(); }
  // One round of the risk ticker (its timer calls this every 3.5 s).
  void advanceRiskTicker();

  static constexpr int kRiskTickerMs = 3500;

 private:
  void updateRiskTicker(std::size_t riskCount);
  void scheduleRebuild();

  WeatherTabPageInputs inputs_;
  WeatherTabLoader loader_;
  QTimer riskTicker_;
  int riskCounter_ = 0;
  QVBoxLayout* layout_ = nullptr;
  EphemerisTileRow* row_ = nullptr;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
  platform::ListenerHandle planningListener_;
};

// The weather tab body of an ephemeris page: follows the page's current tab,
// highlighted section and panel level, and opens its weather forecast tool.
QWidget* buildWeatherTabBody(EphemerisPageContext& page, QWidget* parent);

}  // namespace orvane::planning::ephemeris
