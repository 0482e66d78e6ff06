#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/widgets/lists/detail_row.h"
#include "user_data/landmark_plans/core/server_plan.h"

namespace orvane::user_data {

class DigitBadge;

// The row of one landmark on the landmark plan list, a detail row: the model
// picture (or the given leading view, the check box while selecting), the
// plan's name, the first shot's time with its body icon ("Next" when the row
// stands for several shots), the popular badge after the name from a
// popularity of 50, and the number of shots, which taps like the row unless a
// leading view was given. Highlighted while selected; a long press selects.
class ServerPlanRow : public common::DetailRow {
 public:
  ServerPlanRow(const ServerPlanShotItem& first, int shotCount, std::function<void()> onTap,
                std::function<void()> onLongPress, QWidget* leading, bool selected, QWidget* parent = nullptr);

  int shotCount() const { return shotCount_; }
  DigitBadge* countChip() const;

 private:
  int shotCount_ = 0;
};

// The row of one shot on a landmark's shots page, a detail row: the leading
// view on a tinted disc, the first text line as title over the others, and
// the popular badge after the title from 50.
class ServerPlanShotRowView : public common::DetailRow {
 public:
  ServerPlanShotRowView(QWidget* leading, std::vector<QWidget*> lines, std::int64_t popularity,
                        std::function<void()> onTap, std::function<void()> onLongPress, bool selected,
                        QWidget* parent = nullptr);
};

}  // namespace orvane::user_data
