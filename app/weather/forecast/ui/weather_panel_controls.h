#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"
#include "weather/forecast/core/weather_forecast_category.h"
#include "weather/forecast/weather_rows.h"

namespace orvane::common::inline widgets {
class RefreshButton;
}

namespace orvane::weather {

class WeatherCategoryPicker;

// A rounded choice chip of the panel: the label (weight 600, 0.85 × base)
// on surfaceAlt with a border, accent-tinted while selected.
class WeatherChip : public QAbstractButton {
 public:
  WeatherChip(QString label, bool selected, std::function<void()> onPressed, QWidget* parent = nullptr);
  bool selected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
};

// The panel's header: a table icon (20 px, accent), 8 px, the title block
// "Weather" (bold, 1.3 × base) over the shown time, the refresh button (a
// spinner while refreshing) and the information button.
class WeatherPanelHeader : public QWidget {
 public:
  WeatherPanelHeader(const base::DateTime& shownTime, bool busy, std::function<void()> onRefresh,
                     QWidget* parent = nullptr);
  common::RefreshButton* refreshButton() const { return refresh_; }

 private:
  common::RefreshButton* refresh_ = nullptr;
};

// A fully rounded pill at 0.86 opacity with a border and a shadow: an
// optional 14 px spinner and the text in bold at 0.85 × base.
class WeatherPanelMessage : public QWidget {
 public:
  WeatherPanelMessage(QString text, bool spinner, QWidget* parent = nullptr);
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

// The segmented mode control: "Summarized" (icons) and "Raw" (numbers).
QWidget* buildWeatherModeToggle(WeatherForecastMode mode, std::function<void(WeatherForecastMode)> onMode,
                                QWidget* parent = nullptr);

// The row over the grid: the category picker (only while the sounding is
// closed and a category action is given) taking the free width, 8 px, and the
// "Sounding Forecast" toggle.
class WeatherCategoryBar : public QWidget {
 public:
  WeatherCategoryBar(WeatherForecastCategory category, bool soundingOpen, std::function<void()> onSoundingToggle,
                     std::function<void(WeatherForecastCategory)> onCategory, QWidget* parent = nullptr);
  // The toggles of the row; the sounding toggle is the last.
  const std::vector<WeatherChip*>& chips() const { return chips_; }
  // The category picker, none while the sounding is open.
  WeatherCategoryPicker* picker() const { return picker_; }

 private:
  std::vector<WeatherChip*> chips_;
  WeatherCategoryPicker* picker_ = nullptr;
};

// The compact header: the model chip (the archive chip for an archive
// forecast) taking the free width, 8 px, and the round mode button.
QWidget* buildModelChipAndModeRow(QWidget* parent, WeatherForecastMode mode, bool archive,
                                  std::function<void()> onModelChanged,
                                  std::function<void(WeatherForecastMode)> onMode);

// The message key of a category's chip.
const char* weatherCategoryKey(WeatherForecastCategory category);

}  // namespace orvane::weather
