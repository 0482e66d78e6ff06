#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "weather/alerts/core/weather_alert.h"

namespace orvane::weather {

// One alert as a tile: a strip and the icon in the alert's colour, the event
// (bold) over the headline (dim, at most 4 lines), and at the right the
// expiry text above a chevron; a tap anywhere runs `onTap`.
class WeatherAlertTile : public QWidget {
  Q_OBJECT

 public:
  WeatherAlertTile(const WeatherAlert& alert, std::function<void()> onTap, QWidget* parent = nullptr);
  const QColor& colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor colour_;
  std::function<void()> onTap_;
};

// The number of alerts, bold in alert red on a pill of alert red at 18 %.
class WeatherAlertCountBadge : public QWidget {
  Q_OBJECT

 public:
  explicit WeatherAlertCountBadge(int count, QWidget* parent = nullptr);
  QString text() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int count_;
};

// A centred check-in-circle icon and the text, in all-clear green.
class WeatherAlertsNoneLine : public QWidget {
  Q_OBJECT

 public:
  explicit WeatherAlertsNoneLine(const QString& text, QWidget* parent = nullptr);
};

// The text centred, smaller than body text, dim.
class WeatherAlertsMessage : public QWidget {
  Q_OBJECT

 public:
  explicit WeatherAlertsMessage(const QString& text, QWidget* parent = nullptr);
};

// "Expired", or "Expires in" and the compact time left, small and dim, as of
// when it is built; an empty box of no size without an expiry time.
class WeatherAlertExpiryText : public QWidget {
  Q_OBJECT

 public:
  explicit WeatherAlertExpiryText(const std::optional<base::DateTime>& expires, QWidget* parent = nullptr,
                                  const base::DateTime& now = base::DateTime::now());
  // The text shown; empty without an expiry time.
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// A small rounded box: the label (small, dim) above the value (bold).
class WeatherAlertFactChip : public QWidget {
  Q_OBJECT

 public:
  WeatherAlertFactChip(const QString& label, const QString& value, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The severity, urgency, effective and expiry chips, wrapped as needed.
class WeatherAlertFacts : public QWidget {
  Q_OBJECT

 public:
  explicit WeatherAlertFacts(const WeatherAlert& alert, QWidget* parent = nullptr);
};

// The detail sheet of one alert: a draggable sheet that opens at 60 % of the
// height, drags between 25 % and 92 % without snapping and calls `onClosed`
// at its minimum; its texts are those of `textContext` (the view it opens
// from). Its content scrolls: the drag handle, the icon and event,
// the area, the facts, the headline, the description and the attribution.
class WeatherAlertDetailSheet : public common::DraggableSheet {
  Q_OBJECT

 public:
  WeatherAlertDetailSheet(const WeatherAlert& alert, std::function<void()> onClosed, const QWidget* textContext,
                          QWidget* parent = nullptr);
};

// Opens the detail sheet of the alert as the application's modal bottom
// sheet on the sheet background, its content drag-scrollable by the mouse.
void showWeatherAlertDetail(QWidget* context, const WeatherAlert& alert);

}  // namespace orvane::weather
