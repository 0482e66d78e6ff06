#include "user_data/landmark_plans/ui/server_plan_row.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/theme.h"
#include "user_data/landmark_plans/ui/server_plan_row_elements.h"
#include "user_data/lists/ui/digit_badge.h"

namespace orvane::user_data {
namespace {

constexpr int kLeadingWidth = 32;
constexpr int kLongPressMs = 500;
constexpr int kRadius = 12;

QHBoxLayout* rowLayout(QWidget* row) {
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->setSpacing(12);
  return layout;
}

void addLeading(QHBoxLayout* layout, QWidget* leading, QWidget* row) {
  auto* box = new QWidget(row);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  leading->setParent(box);
  column->addWidget(leading, 0, Qt::AlignCenter);
  box->setFixedWidth(std::max(kLeadingWidth, leading->sizeHint().width()));
  layout->addWidget(box, 0, Qt::AlignVCenter);
}

}  // namespace

ServerPlanRowFrame::ServerPlanRowFrame(std::function<void()> onTap, std::function<void()> onLongPress, bool selected,
                                       QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)), onLongPress_(std::move(onLongPress)), selected_(selected) {
  setCursor(Qt::PointingHandCursor);
  longPress_.setSingleShot(true);
  longPress_.setInterval(kLongPressMs);
  connect(&longPress_, &QTimer::timeout, this, [this] {
    longPressed_ = true;
    if (onLongPress_) onLongPress_();
  });
}

void ServerPlanRowFrame::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    longPressed_ = false;
    longPress_.start();
  }
  QFrame::mousePressEvent(event);
}

void ServerPlanRowFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && longPress_.isActive()) {
    longPress_.stop();
    if (!longPressed_ && rect().contains(event->position().toPoint()) && onTap_) {
      // The tap may close or rebuild the page that holds this row.
      QTimer::singleShot(0, this, [tap = onTap_] { tap(); });
    }
  }
  QFrame::mouseReleaseEvent(event);
}

void ServerPlanRowFrame::paintEvent(QPaintEvent* event) {
  if (selected_) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = platform::ui::Theme::of(this).colors().accent;
    fill.setAlphaF(0.14f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect().adjusted(2, 1, -2, -1), kRadius, kRadius);
  }
  QFrame::paintEvent(event);
}

ServerPlanRow::ServerPlanRow(const ServerPlanShotItem& first, int shotCount, std::function<void()> onTap,
                             std::function<void()> onLongPress, QWidget* leading, bool selected, QWidget* parent)
    : ServerPlanRowFrame(onTap, std::move(onLongPress), selected, parent), shotCount_(shotCount) {
  setObjectName(QStringLiteral("serverPlanRow"));
  QHBoxLayout* layout = rowLayout(this);
  const bool ownLeading = leading != nullptr;
  addLeading(layout, ownLeading ? leading : new ServerPlanModelImage(first.plan), this);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(new ServerPlanNameLine(first.plan, this));
  texts->addWidget(new ShotTimeLine(first.plan, first.shot, shotCount > 1, true, this));
  if (first.plan.popularity >= kPopularBadgeThreshold) {
    texts->addWidget(new PopularBadge(first.plan.popularity, this), 0, Qt::AlignLeft);
  }
  layout->addLayout(texts, 1);
  count_ = new DigitBadge(shotCount, ownLeading ? std::function<void()>{} : std::move(onTap), std::nullopt, this);
  layout->addWidget(count_, 0, Qt::AlignVCenter);
}

ServerPlanShotRowView::ServerPlanShotRowView(QWidget* leading, std::vector<QWidget*> lines, std::int64_t popularity,
                                             std::function<void()> onTap, std::function<void()> onLongPress,
                                             bool selected, QWidget* parent)
    : ServerPlanRowFrame(std::move(onTap), std::move(onLongPress), selected, parent) {
  setObjectName(QStringLiteral("serverPlanShotRow"));
  QHBoxLayout* layout = rowLayout(this);
  addLeading(layout, leading, this);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  for (QWidget* line : lines) {
    line->setParent(this);
    texts->addWidget(line);
  }
  if (popularity >= kPopularBadgeThreshold) texts->addWidget(new PopularBadge(popularity, this), 0, Qt::AlignLeft);
  layout->addLayout(texts, 1);
}

}  // namespace orvane::user_data
