#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace orvane::planning {

// The seven short weekday names over the grid, each centred in an equal
// share of the width.
class CalendarWeekdayHeader : public QWidget {
 public:
  explicit CalendarWeekdayHeader(QWidget* parent = nullptr);
  void setNames(std::vector<std::string> names);
  const std::vector<std::string>& names() const { return names_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::string> names_;
};

}  // namespace orvane::planning
