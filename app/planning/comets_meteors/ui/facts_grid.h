#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace orvane::planning {

// One tile of a FactsGrid.
struct FactCell {
  QString label;
  QString value;
  std::optional<QColor> valueColor{};
  std::function<void()> onTap{};
};

// Label and value tiles in three equal columns (floor((W − 20) / 3) wide,
// 10 px apart both ways). All tiles have one height: when any value does not
// fit one line, even scaled down to 0.72, every value gets two lines.
class FactsGrid : public QWidget {
 public:
  explicit FactsGrid(std::vector<FactCell> cells, QWidget* parent = nullptr);

  const std::vector<FactCell>& cells() const { return cells_; }
  // The value lines of every tile at the current width: 1 or 2.
  int valueLines() const { return valueLines_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Metrics {
    double cellWidth;
    double cellHeight;
    double labelHeight;
    double valueLineHeight;
    int valueLines;
  };
  Metrics metricsFor(double width) const;
  QRectF cellRect(std::size_t index, const Metrics& metrics) const;

  std::vector<FactCell> cells_;
  int valueLines_ = 1;
};

}  // namespace orvane::planning
