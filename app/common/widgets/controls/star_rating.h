#pragma once

#include <QColor>
#include <QWidget>
#include <string_view>

#include "common/widgets/controls/tinted_badge.h"

namespace orvane::common::inline widgets {

// A tinted badge of three 12 px stars, the first `stars` (0..3) in `color`,
// the others at 28 %; its accessible name is "<stars>/3".
class ThreeStarRating : public TintedBadge {
 public:
  ThreeStarRating(int stars, QColor color, QWidget* parent = nullptr);

  int stars() const { return stars_; }

 private:
  int stars_;
};

// The message key that names a plan priority: "plan_priority_1".."_3" for 1..3,
// "plan_priority_none" for any other value.
std::string_view priorityLabelKey(int priority);

// A plan's priority as a star rating in a 48-wide box: nothing (no size) below
// 1; dim, caution or good colour for 1, 2 and 3 or more. Its accessible name is
// the priority's message (needs a localisation scope above it once shown).
class PriorityStars : public QWidget {
 public:
  explicit PriorityStars(int priority, QWidget* parent = nullptr);

  int priority() const { return priority_; }
  ThreeStarRating* rating() const { return rating_; }
  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int priority_;
  ThreeStarRating* rating_ = nullptr;
};

}  // namespace orvane::common::widgets
