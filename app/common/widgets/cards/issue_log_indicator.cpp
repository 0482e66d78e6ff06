#include "common/widgets/cards/issue_log_indicator.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "common/net/issue_log.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

IssueLogIndicator::IssueLogIndicator(IssueLog& log, QString title, QWidget* parent)
    : QWidget(parent), log_(log), title_(std::move(title)) {
  listener_ = log_.addListener([this] {
    updateGeometry();
    update();
  });
  platform::ui::Theme::repaintOnChange(this);
}

QString IssueLogIndicator::text() const {
  return title_ + QStringLiteral(" ×") + QString::number(static_cast<int>(log_.issueLogEntries().size()));
}

void IssueLogIndicator::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void IssueLogIndicator::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onTap_ && rect().contains(event->position().toPoint())) onTap_();
}

QColor IssueLogIndicator::dotColour() const { return issueLevelColor(log_.issueLogWorstLevel()); }

QSize IssueLogIndicator::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.85));
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 16)),
               static_cast<int>(std::ceil(metrics.height() + 4)));
}

void IssueLogIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(dotColour());
  painter.drawEllipse(QPointF(4, height() / 2.0), 4, 4);
  const auto& theme = platform::ui::Theme::of(this);
  painter.setPen(theme.colors().dimText);
  painter.setFont(theme.font(0.85));
  painter.drawText(QRectF(14, 0, width() - 14, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace orvane::common::widgets
