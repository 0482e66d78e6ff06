#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

namespace orvane::common::inline widgets {

// One entry of a chart legend: a short rounded line (18 × 3) in the entry's
// colour and its label; with the track shape, seven dots growing to the
// middle between the line and the label (the Milky-Way core's shape along
// its track).
class ChartLegendEntry : public QWidget {
 public:
  ChartLegendEntry(QColor colour, QString label, bool trackShape = false, QWidget* parent = nullptr);

  const QColor& colour() const { return colour_; }
  // Follows a palette change.
  void setColour(QColor colour);
  const QString& label() const { return label_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class ChartLegend;
  QFont labelFont() const;
  double swatchWidth() const;

  QColor colour_;
  QString label_;
  bool trackShape_;
};

// How a legend's entries wrap: the gap between entries and between lines,
// and whether each line is centred or starts at the left.
struct ChartLegendSpacing {
  int entries = 14;
  int lines = 4;
  bool centred = true;
};

// The legend under a chart: its entries in lines, each line centred (or
// left-aligned), wrapping to as many lines as the width needs.
class ChartLegend : public QWidget {
 public:
  explicit ChartLegend(std::vector<ChartLegendEntry*> entries, QWidget* parent = nullptr,
                       ChartLegendSpacing spacing = {});

  const std::vector<ChartLegendEntry*>& entries() const { return entries_; }
  // Gives the entries their labels, in order, and lays them out again.
  void setLabels(const std::vector<QString>& labels);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Lays the entries out for `width`; returns the height used.
  int place(int width, bool move) const;

  std::vector<ChartLegendEntry*> entries_;
  ChartLegendSpacing spacing_;
};

}  // namespace orvane::common::widgets
