#include "common/widgets/cards/issue_log_rows.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {
QString twoDigits(int v) { return QString("%1").arg(v, 2, 10, QChar('0')); }
int ceilInt(double v) { return static_cast<int>(std::ceil(v)); }

constexpr int kDot = 8;
constexpr int kLineGap = 10;
constexpr int kLinePad = 5;
constexpr int kRowPad = 4;
constexpr int kRowGap = 8;
constexpr int kRowIcon = 14;
}  // namespace

QColor issueLevelColor(CardSeverity level) {
  switch (level) {
    case CardSeverity::ok: return QColor::fromRgba(0xFF3FB950u);
    case CardSeverity::warning: return QColor::fromRgba(0xFFE3B341u);
    case CardSeverity::error: return QColor::fromRgba(0xFFFF5D5Du);
  }
  return {};
}

IssueCountBadge::IssueCountBadge(QString label, int count, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), count_(count) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

QString IssueCountBadge::text() const { return label_ + QString::fromUtf8(" ×") + QString::number(count_); }

QSize IssueCountBadge::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.72));
  return QSize(ceilInt(metrics.horizontalAdvance(text())) + 16, ceilInt(metrics.height()) + 8);
}

void IssueCountBadge::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintBorderedBox(painter, rect(), theme.colors().surfaceAlt, theme.colors().border, 8);
  painter.setFont(theme.font(0.72));
  painter.setPen(theme.colors().dimText);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

IssueLogLine::IssueLogLine(IssueLogEntry entry, QWidget* parent) : QWidget(parent), entry_(std::move(entry)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  platform::ui::Theme::repaintOnChange(this);
}

QString IssueLogLine::text() const {
  return twoDigits(entry_.time.hour()) + ":" + twoDigits(entry_.time.minute()) + "  " +
         QString::fromStdString(entry_.message);
}

int IssueLogLine::heightForWidth(int width) const {
  const QFontMetricsF metrics(captionTextStyle(this).font);
  const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(1, width - kDot - kLineGap), 1e6),
                                          Qt::TextWordWrap, text());
  return 2 * kLinePad + ceilInt(std::max<double>(box.height(), kDot + 4));
}

QSize IssueLogLine::sizeHint() const { return QSize(320, heightForWidth(320)); }

void IssueLogLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(issueLevelColor(entry_.level));
  painter.drawEllipse(QRectF(0, kLinePad + 4, kDot, kDot));
  const TextStyle style = captionTextStyle(this);
  painter.setFont(style.font);
  painter.setPen(style.color);
  painter.drawText(QRectF(kDot + kLineGap, kLinePad, width() - kDot - kLineGap, height() - 2 * kLinePad),
                   Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
}

IssueLogRow::IssueLogRow(std::string icon, QColor color, base::DateTime time, QString label, QString detail,
                         QWidget* parent)
    : QWidget(parent),
      icon_(std::move(icon)),
      color_(std::move(color)),
      time_(time),
      label_(std::move(label)),
      detail_(std::move(detail)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

QString IssueLogRow::timeText() const {
  return twoDigits(time_.hour()) + ":" + twoDigits(time_.minute()) + ":" + twoDigits(time_.second());
}

QSize IssueLogRow::sizeHint() const {
  const auto& theme = platform::ui::Theme::of(this);
  const double line = std::max({QFontMetricsF(theme.font(0.85)).height(), static_cast<double>(kRowIcon)});
  return QSize(360, 2 * kRowPad + ceilInt(line));
}

void IssueLogRow::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double h = height();
  double x = 0;
  platform::ui::paintMaterialIcon(painter, QRectF(x, (h - kRowIcon) / 2, kRowIcon, kRowIcon), icon_, color_, kRowIcon);
  x += kRowIcon + kRowGap;
  const QFont small = theme.font(0.72);
  const QFontMetricsF smallMetrics(small);
  painter.setFont(small);
  painter.setPen(colors.dimText);
  const double timeWidth = smallMetrics.horizontalAdvance(timeText());
  painter.drawText(QRectF(x, 0, timeWidth + 1, h), Qt::AlignVCenter | Qt::AlignLeft, timeText());
  x += timeWidth + kRowGap;
  const double detailWidth = smallMetrics.horizontalAdvance(detail_);
  painter.drawText(QRectF(width() - detailWidth - 1, 0, detailWidth + 1, h), Qt::AlignVCenter | Qt::AlignRight, detail_);
  const double labelWidth = std::max(0.0, width() - detailWidth - kRowGap - x);
  const QFont body = theme.font(0.85);
  painter.setFont(body);
  painter.setPen(colors.text);
  painter.drawText(QRectF(x, 0, labelWidth, h), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(body).elidedText(label_, Qt::ElideRight, labelWidth));
}

}  // namespace orvane::common::widgets
