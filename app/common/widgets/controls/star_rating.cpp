#include "common/widgets/controls/star_rating.h"

#include <QPainter>
#include <algorithm>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {
constexpr int kHeight = 18;
constexpr int kInset = 6;
constexpr int kStar = 12;
constexpr int kPriorityWidth = 48;
}  // namespace

ThreeStarRating::ThreeStarRating(int stars, QColor color, QWidget* parent)
    : QWidget(parent), stars_(std::clamp(stars, 0, 3)), color_(std::move(color)) {
  setAccessibleName(QString::number(stars_) + "/3");
  setFixedSize(sizeHint());
}

QSize ThreeStarRating::sizeHint() const { return QSize(2 * kInset + 3 * kStar, kHeight); }

void ThreeStarRating::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withOpacity(color_, 0.55), 1));
  painter.setBrush(withOpacity(color_, 0.16));
  painter.drawRoundedRect(pill, 9, 9);
  for (int i = 0; i < 3; ++i) {
    const QRectF box(kInset + i * kStar, (kHeight - kStar) / 2.0, kStar, kStar);
    platform::ui::paintMaterialIcon(painter, box, "star", i < stars_ ? color_ : withOpacity(color_, 0.28), kStar);
  }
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
  if (priority_ >= 1 && accessibleName().isEmpty()) setAccessibleName(viewMessage(this, priorityLabelKey(priority_)));
}

}  // namespace orvane::common::widgets
