#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "base/calendar_date.h"
#include "weather/cards/core/day_card_data.h"
#include "weather/space_weather/core/geomagnetic_day.h"

namespace orvane::weather {

// The aurora card of a sky-calendar day in a card column: without a record
// "No data" (and the archive's years when known); else a header of the
// day's highest Kp as a badge in its Kp colour and whether the values are
// observed or forecast, the Kp and ap bar charts, the daily Ap, the sunspot
// number, the day of the 27-day rotation, the source and the issue time.
QWidget* buildKpDayCardBody(const std::optional<GeomagneticDay>& record,
                            const std::optional<KpArchiveYears>& archiveYears, QWidget* parent = nullptr);

// The card of a day from its KpDayData (another kind of data or none shows
// "No data"), with the archive's years of the process's Kp store. The place
// (degrees) is not used: Kp is planetary.
QWidget* buildKpDayCard(const base::CalendarDate& date, const DayCardData* data, double latitude, double longitude,
                        QWidget* parent = nullptr);

// A 32 × 16 view of the Kp bars without grid, labels or forecast style; with
// an end value e each value v is drawn as e − (last − v) × 0.1, so that the
// last bar reaches e (the legend's colour rows).
class KpSparkline : public QWidget {
 public:
  explicit KpSparkline(std::vector<std::optional<double>> values, std::optional<double> endValue = std::nullopt,
                       QWidget* parent = nullptr);

  // The values as drawn.
  const std::vector<std::optional<double>>& shownValues() const { return shown_; }
  QSize sizeHint() const override { return {32, 16}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::optional<double>> shown_;
};

}  // namespace orvane::weather
