#pragma once

#include <QRect>
#include <QWidget>
#include <vector>

#include "weather/cards/weather_metric_row.h"

namespace orvane::weather {

// The calendar day's metric tiles: runs of 3 tiles at 430 px and wider, 2 at
// 260 px, else 1; equal cells 8 px apart, each run as tall as its tallest
// tile (at least 72 px), a short last run filled with empty cells. Without
// a row it is an empty box of size zero.
class WeatherMetricGrid : public QWidget {
 public:
  explicit WeatherMetricGrid(std::vector<WeatherMetricRow> rows, QWidget* parent = nullptr);

  const std::vector<WeatherMetricRow>& rows() const { return rows_; }

  // Tiles per run at a width.
  static int columnsForWidth(int width);

  // One cell of the layout at a width: its box and the row it shows (none
  // for a filler cell).
  struct Cell {
    QRectF box{};
    std::optional<std::size_t> row{};
  };
  std::vector<Cell> cellsForWidth(int width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double tileHeight(const WeatherMetricRow& row, double width) const;

  std::vector<WeatherMetricRow> rows_;
};

}  // namespace orvane::weather
