/*
 * Paints three stars, dims the ones past the rating and wraps them in a tinted badge. The priority
 * widget turns its number into a colour, passes both to that badge as its child and centres it in
 * a fixed box. Sizes are settled in the constructors, while the priority's accessible name waits
 * until the widget is shown.
 */
#include "common/widgets/controls/star_rating.h"

#include <QPainter>
#include <algorithm>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {
constexpr int kHeight = TintedBadge::kHeight;
constexpr int kStar = 12;
constexpr int kPriorityWidth = 48;

// The row of three stars inside the rating's badge.
class StarRow : public QWidget {
 public:
  StarRow(int stars, QColor color) : stars_(stars), color_(std::move(color)) { setFixedSize(sizeHint()); }
  QSize sizeHint() const override { return QSize(3 * kStar, kStar); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
      const QRectF box(i * kStar, 0, kStar, kStar);
      // With stars_ = 2, boxes 0 and 1 get the full colour and box 2 the faint one.
      platform::ui::paintMaterialIcon(painter, box, "star", i < stars_ ? color_ : withOpacity(color_, 0.28), kStar);
    }
  }

 private:
  int stars_;
  QColor color_;
};

}  // namespace

// Clamped twice because the base class, with its row, is built before stars_: 5 gives three lit
// stars and "3/3", -1 gives none and "0/3".
ThreeStarRating::ThreeStarRating(int stars, QColor color, QWidget* parent)
    : TintedBadge(color, new StarRow(std::clamp(stars, 0, 3), color), parent), stars_(std::clamp(stars, 0, 3)) {
  setAccessibleName(QString::number(stars_) + "/3");
  setFixedSize(sizeHint());
}

std::string_view priorityLabelKey(int priority) {
  switch (priority) {
    case 1: return "plan_priority_1";
    case 2: return "plan_priority_2";
    case 3: return "plan_priority_3";
    default: return "plan_priority_none";
  }
}

PriorityStars::PriorityStars(int priority, QWidget* parent) : QWidget(parent), priority_(priority) {
  // No badge is made here, so rating() stays null below 1.
  if (priority_ < 1) {
    setFixedSize(0, 0);
    return;
  }
  const auto& colors = platform::ui::Theme::of(this).colors();
  const QColor color = priority_ == 1 ? colors.dimText : priority_ == 2 ? colors.statusCaution : colors.statusGood;
  rating_ = new ThreeStarRating(priority_, color, this);
  rating_->setAccessibleName({});  // the badge speaks for its stars
  setFixedSize(sizeHint());
  rating_->move((kPriorityWidth - rating_->width()) / 2, 0);
}

QSize PriorityStars::sizeHint() const { return priority_ < 1 ? QSize(0, 0) : QSize(kPriorityWidth, kHeight); }

void PriorityStars::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A name that is already set is kept, so showing the widget again does not look the message up
  // twice.
  if (priority_ >= 1 && accessibleName().isEmpty()) setAccessibleName(viewMessage(this, priorityLabelKey(priority_)));
}

}  // namespace orvane::common::widgets
