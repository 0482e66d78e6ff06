#pragma once

#include <qcoro/qcorotask.h>

#include <QAbstractButton>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "platform/core/listenable.h"
#include "weather/forecast/core/pressure_level_sounding.h"
#include "weather/forecast/core/weather_forecast_category.h"

class QVBoxLayout;

namespace orvane::weather {

class SoundingView;

// Where the sounding card fetches: the planning place and the sounding
// service; the display zone's today for the reach of the request; the
// signals it reloads on.
struct SoundingViewServices {
  std::function<std::optional<common::GeoPoint>()> currentPlace;
  std::function<base::DateTime()> nowInDisplayZone;
  std::function<QCoro::Task<PressureLevelSounding>(base::DateTime time, bool force, double latitude,
                                                   double longitude)>
      fetch;
  // The planning place's change signal, when the holder exists.
  std::function<platform::Listenable*()> placeSignal;
  // The chosen forecast model's change signal.
  std::function<platform::Listenable*()> modelSignal;
  static SoundingViewServices standard();
};

// True when the forecast hour and the requested time have the same year,
// month, day and hour, compared as they stand.
bool isSameForecastHour(const base::DateTime& forecastHour, const base::DateTime& requested);

// The levels of the first hour of the series that is the requested hour; empty when none is.
std::vector<map::SoundingLevel> levelsForHour(const PressureLevelSounding& series, const base::DateTime& time);

// The "Sounding Forecast" button ("weather-sounding-toggle") with the
// weather category picker before it while the sounding is off; alone while
// it is shown.
class SoundingToggleRow : public QWidget {
 public:
  SoundingToggleRow(WeatherForecastCategory category, bool active, std::function<void()> toggle,
                    std::function<void(WeatherForecastCategory)> categoryChanged, QWidget* parent = nullptr);
  QAbstractButton* button() const { return button_; }

 private:
  QAbstractButton* button_;
};

// The loader's state: the loaded series, the last error, whether a load runs
// and the generation that keeps only the newest load's answer. A new card
// waits for its first load: it never shows "no forecast" before asking.
struct SoundingCardState {
  std::optional<PressureLevelSounding> series{};
  std::exception_ptr error{};
  bool loading = true;
  int generation = 0;
};

// The weather page's sounding card: the toggle row, then the loading
// spinner, the error with "Retry", "No forecast available at this time.",
// the level table in the page's numbers mode, or the sounding view of the
// selected hour. It loads the planning place's sounding for the selected
// day, again when the place, the model or the day changes, and bypassing
// the cache when the page's refresh counter changes.
class SoundingCard : public QWidget {
 public:
  explicit SoundingCard(SoundingViewServices services, QWidget* parent = nullptr);
  ~SoundingCard() override;

  // The card's settings; the row replaces the previous one. The first
  // settings, a new day or a new refresh counter load the sounding.
  void setInputs(base::DateTime time, bool tableMode, SoundingToggleRow* toggleRow, int refreshCounter);

  const SoundingCardState& state() const { return state_; }
  SoundingView* soundingView() const { return view_; }
  // The reload action: the place and model listeners and "Retry".
  QCoro::Task<> loadSounding(bool forceRefresh = false);

 private:
  void rebuild();
  QWidget* wrapped(QWidget* content);
  void addContent(QWidget* content);

  SoundingViewServices services_;
  SoundingCardState state_;
  base::DateTime time_{};
  bool tableMode_ = false;
  SoundingToggleRow* toggleRow_ = nullptr;
  std::optional<SoundingViewInputs> inputs_;
  QVBoxLayout* column_ = nullptr;
  SoundingView* view_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::weather
