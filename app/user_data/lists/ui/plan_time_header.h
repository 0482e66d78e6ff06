#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QString>
#include <QWidget>

#include "user_data/lists/core/plan_time_status.h"

class QLabel;

namespace orvane::user_data {

// What the header of a plan shows of it.
struct PlanTimeHeaderPlan {
  std::optional<double> latitude{};   // WGS-84 degrees
  std::optional<double> longitude{};  // WGS-84 degrees
  std::optional<std::int64_t> timeMs{};  // the plan time, ms since the epoch
  int shotCount = 0;
};

// The colour of a plan's status: the today, future or past date colour of the
// theme for soon, upcoming and past; a plan without shots takes the past
// colour whatever its time, as there is nothing left to shoot.
QColor planStatusColour(PlanTimeStatus status, int shotCount);

// The plan's time in the zone of its own place (the device's zone without a
// place): the date at 12 px in the secondary text colour over the time with
// seconds at 16 px in bold, each on one line, centred, 12 px in from the
// sides.
class PlanTimeBlock : public QWidget {
 public:
  PlanTimeBlock(const QWidget* context, const PlanTimeHeaderPlan& plan, QWidget* parent = nullptr);

  QLabel* dateLabel() const { return date_; }
  QLabel* timeLabel() const { return time_; }

 private:
  QLabel* date_ = nullptr;
  QLabel* time_ = nullptr;
};

// The card of a plan over its plan list: its time block leading, the
// event-note icon, the title and the plan's point, and a count badge with the
// number of shots when there is at least one, edged in the colour of its
// status. Without a plan time it has no time block.
class PlanTimeHeader : public QWidget {
 public:
  PlanTimeHeader(const QWidget* context, const PlanTimeHeaderPlan& plan, const QString& title,
                 PlanTimeStatus status, QWidget* parent = nullptr);

  PlanTimeBlock* timeBlock() const { return block_; }
  QLabel* titleLabel() const { return title_; }
  QWidget* countBadge() const { return badge_; }
  const QColor& colour() const { return colour_; }

 private:
  PlanTimeBlock* block_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* badge_ = nullptr;
  QColor colour_;
};

}  // namespace orvane::user_data
