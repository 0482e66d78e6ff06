#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "weather/forecast/core/weather_forecast_category.h"
#include "weather/forecast/weather_rows.h"

namespace orvane::common::inline widgets {
class DropdownPill;
}

namespace orvane::weather {

// The weather page's display controls: the value mode (summarised drawings
// or raw numbers) and the row category. Colour changes ease over 140 ms.

// The compact header's 33 × 33 round mode button with the table-rows icon:
// accent in numbers mode, surfaceAlt with a dimmed icon in icons mode; its
// tooltip names the current mode and a tap switches to the other one.
class WeatherModeButton : public QAbstractButton {
 public:
  WeatherModeButton(WeatherForecastMode mode, std::function<void(WeatherForecastMode)> onMode,
                    QWidget* parent = nullptr);
  WeatherForecastMode mode() const { return mode_; }
  // Shows `mode`, easing its colours.
  void setMode(WeatherForecastMode mode);
  QSize sizeHint() const override { return QSize(33, 33); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void updateTooltip();

  WeatherForecastMode mode_;
  std::function<void(WeatherForecastMode)> onMode_;
  platform::ui::Animation blend_;
  platform::ListenerHandle blendListener_;
};

// One half of the segmented mode control: accent with accent-ink bold text
// while selected, else the dimmed label on no background.
class WeatherModeSegment : public QAbstractButton {
 public:
  WeatherModeSegment(QString label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
  bool selected() const { return selected_; }
  void setSelected(bool selected);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
  platform::ui::Animation blend_;
  platform::ListenerHandle blendListener_;
};

// The full page's 33 px pill of two equal segments: "Summarized" (icons)
// and "Raw" (numbers).
class WeatherModeToggle : public QWidget {
 public:
  WeatherModeToggle(WeatherForecastMode mode, std::function<void(WeatherForecastMode)> onMode,
                    QWidget* parent = nullptr);
  WeatherModeSegment* segment(WeatherForecastMode mode) const { return mode == WeatherForecastMode::icons ? icons_ : numbers_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void choose(WeatherForecastMode mode);

  std::function<void(WeatherForecastMode)> onMode_;
  WeatherModeSegment* icons_ = nullptr;
  WeatherModeSegment* numbers_ = nullptr;
};

// The category's dropdown pill (filter icon, the category's name); a tap
// opens the "Category" choice sheet of all, basic, photography, air quality
// and advanced with the current one marked, and a choice calls `onCategory`.
class WeatherCategoryPicker : public QWidget {
 public:
  WeatherCategoryPicker(WeatherForecastCategory category, std::function<void(WeatherForecastCategory)> onCategory,
                        QWidget* parent = nullptr);
  common::DropdownPill* pill() const { return pill_; }
  // Opens the choice sheet.
  void open();

 private:
  WeatherForecastCategory category_;
  std::function<void(WeatherForecastCategory)> onCategory_;
  common::DropdownPill* pill_ = nullptr;
};

// The categories in the chooser's order.
const std::vector<WeatherForecastCategory>& weatherCategoryOrder();

}  // namespace orvane::weather
