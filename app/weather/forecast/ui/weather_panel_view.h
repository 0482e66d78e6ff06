#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "base/duration.h"
#include "platform/ui/animation.h"
#include "weather/forecast/ui/forecast_table.h"
#include "weather/forecast/ui/sounding_card.h"
#include "weather/forecast/weather_panel_state.h"
#include "weather/forecast/weather_rows.h"

class QVBoxLayout;

namespace orvane::weather {

class ForecastHourSummary;
class WeatherCategoryBar;
class WeatherPanelMessage;

// The index of the row nearest the state's shown time (see the pure
// nearestRowIndex).
std::optional<std::size_t> nearestRowIndex(const WeatherPanelState& state, const std::vector<ForecastHour>& rows,
                                           base::Duration step);

// The weather panel: the view of a WeatherPanelState. Unless embedded it has
// the header, the model chip row, the display-mode toggle and the status line
// in a rounded card; then the category bar and the content: the sounding
// view, the loading spinner, "Forecast unavailable for this location." or
// the table area (summary line, table and message pill). Dragging the table
// moves the planning time; a release faster than 120 px/s flings it for
// 900 ms on the animation clock. The state starts when the panel is first
// shown.
class WeatherPanelView : public QWidget {
 public:
  WeatherPanelView(WeatherPanelConfig config, WeatherPanelServices services,
                   SoundingViewServices soundingServices = SoundingViewServices::standard(),
                   QWidget* parent = nullptr);
  ~WeatherPanelView() override;

  WeatherPanelState& state() { return *state_; }

  // The view's own fields.
  WeatherForecastMode mode = WeatherForecastMode::icons;
  bool showSounding = false;
  int refreshCount = 0;
  double tableScroll = 0;

  // The control callbacks; each ends in one rebuild.
  void onRefresh();
  void onModelChanged();
  void onModeChosen(WeatherForecastMode chosen);
  void onSoundingToggle();
  void onSoundingClosed();
  void onCategoryChosen(WeatherForecastCategory chosen);

  // The table inputs for the state as it stands.
  base::Duration step() const;
  ForecastHours tableRows() const;
  std::vector<WeatherRowSpec> rowSpecs() const;
  // The rows the table area is high: every row embedded, else at most 8.
  int visibleRowCount() const;

  // Shown widgets, none when absent.
  ForecastTable* table() const { return table_; }
  WeatherPanelMessage* messagePill() const { return pill_; }
  WeatherCategoryBar* categoryBar() const { return categoryBar_; }
  SoundingCard* soundingCard() const { return sounding_; }
  bool isFlinging() const { return fling_.isAnimating(); }

  // Redraws from the state.
  void rebuild();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildTableArea();
  void updateTableArea();
  void placePill();
  void dragStart(double cellWidth);
  void dragUpdate(double delta, double cellWidth);
  void dragEnd(double velocity, double cellWidth);
  void flingFrame();

  std::unique_ptr<WeatherPanelState> state_;
  WeatherPanelServices services_;
  SoundingViewServices soundingServices_;
  bool started_ = false;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
  // Kept across rebuilds, so that a drag and the sounding's load survive them.
  QWidget* tableArea_ = nullptr;
  ForecastTable* table_ = nullptr;
  ForecastHourSummary* summary_ = nullptr;
  WeatherPanelMessage* pill_ = nullptr;
  WeatherCategoryBar* categoryBar_ = nullptr;
  SoundingCard* sounding_ = nullptr;

  // The drag and the fling.
  std::optional<base::DateTime> anchor_;
  double distance_ = 0;
  platform::ui::Animation fling_{platform::ui::Motion{.duration = std::chrono::milliseconds(900)}};
  platform::ListenerHandle flingListener_;
  double flingVelocity_ = 0;
  double flingCellWidth_ = 38;
  double flingProgress_ = 0;
};

}  // namespace orvane::weather
