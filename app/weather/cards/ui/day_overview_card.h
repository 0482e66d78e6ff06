#pragma once

#include <QWidget>

namespace orvane::weather {

class DayMoonBlock;
class DaySummaryBlock;

// The body of the front-page card "dayview": the day's summary on the left,
// taking the room left, and the Moon's face on the right, both standing on
// the card's bottom.
class DayOverviewCard : public QWidget {
 public:
  explicit DayOverviewCard(QWidget* parent = nullptr);

  DaySummaryBlock* summary() const { return summary_; }
  DayMoonBlock* moon() const { return moon_; }

 private:
  DaySummaryBlock* summary_;
  DayMoonBlock* moon_;
};

}  // namespace orvane::weather
