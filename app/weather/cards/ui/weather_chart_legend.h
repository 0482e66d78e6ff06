#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

#include "weather/cards/weather_metric_row.h"

namespace orvane::weather {

// The key of the calendar day's chart: "Cloud layers" (three swatches),
// "Rain" (a bar) and "Day/night" (two swatches), each key 4 px before its
// caption; the items wrap 10 px apart in centred lines 5 px apart. The
// captions are fixed texts in English or Chinese (`labels`).
class WeatherChartLegend : public QWidget {
 public:
  explicit WeatherChartLegend(FixedLabelForm labels, QWidget* parent = nullptr);

  // One item: its key's marks (boxes and colours) and its caption's box,
  // laid out at a width.
  struct Item {
    QString caption{};
    std::vector<std::pair<QRectF, QColor>> marks{};
    QRectF captionBox{};
  };
  std::vector<Item> itemsForWidth(int width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FixedLabelForm labels_;
};

}  // namespace orvane::weather
