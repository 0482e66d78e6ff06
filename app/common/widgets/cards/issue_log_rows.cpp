#include "common/widgets/cards/issue_log_rows.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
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

EndpointCountChip::EndpointCountChip(QString label, int count, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), count_(count) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

QString EndpointCountChip::text() const { return label_ + QString::fromUtf8(" ×") + QString::number(count_); }

QSize EndpointCountChip::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.72));
  return QSize(ceilInt(metrics.horizontalAdvance(text())) + 16, ceilInt(metrics.height()) + 8);
}

void EndpointCountChip::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintBorderedBox(painter, rect(), theme.colors().surfaceAlt, theme.colors().border, 8);
  painter.setFont(theme.font(0.72));
  painter.setPen(theme.colors().dimText);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

IssueLogDotRow::IssueLogDotRow(IssueLogEntry entry, QWidget* parent) : QWidget(parent), entry_(std::move(entry)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  platform::ui::Theme::repaintOnChange(this);
}

QString IssueLogDotRow::text() const {
  return twoDigits(entry_.time.hour()) + ":" + twoDigits(entry_.time.minute()) + "  " +
         QString::fromStdString(entry_.message);
}

int IssueLogDotRow::heightForWidth(int width) const {
  const QFontMetricsF metrics(captionTextStyle(this).font);
  const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(1, width - kDot - kLineGap), 1e6),
                                          Qt::TextWordWrap, text());
  return 2 * kLinePad + ceilInt(std::max<double>(box.height(), kDot + 4));
}

QSize IssueLogDotRow::sizeHint() const { return QSize(320, heightForWidth(320)); }

void IssueLogDotRow::paintEvent(QPaintEvent*) {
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

RequestLogRow::RequestLogRow(std::string icon, QColor color, base::DateTime time, QString label, QString detail,
                         QWidget* parent)
    : QWidget(parent),
      icon_(std::move(icon)),
      color_(std::move(color)),
      time_(time),
      label_(std::move(label)),
      detail_(std::move(detail)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  platform::ui::Theme::repaintOnChange(this);
}

QString RequestLogRow::timeText() const {
  return twoDigits(time_.hour()) + ":" + twoDigits(time_.minute()) + ":" + twoDigits(time_.second());
}

namespace {

// Where the label starts and how wide it may be in a row of `width`.
struct RowColumns {
  double labelX = 0;
  double labelWidth = 0;
  double timeWidth = 0;
  double detailWidth = 0;
};

RowColumns rowColumns(const QFont& small, const QString& time, const QString& detail, int width) {
  const QFontMetricsF metrics(small);
  RowColumns columns;
  columns.timeWidth = metrics.horizontalAdvance(time);
  columns.detailWidth = metrics.horizontalAdvance(detail);
  columns.labelX = kRowIcon + kRowGap + columns.timeWidth + kRowGap;
  columns.labelWidth = std::max(0.0, width - columns.detailWidth - kRowGap - columns.labelX);
  return columns;
}

}  // namespace

QStringList RequestLogRow::labelLines(int width) const {
  const auto& theme = platform::ui::Theme::of(this);
  const RowColumns columns = rowColumns(theme.font(0.72), timeText(), detail_, width);
  const QFont body = theme.font(0.85);
  const QFontMetricsF metrics(body);
  QTextLayout layout(label_, body);
  layout.beginLayout();
  QStringList lines;
  while (lines.size() < 2) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(std::max(1.0, columns.labelWidth));
    lines.push_back(label_.mid(line.textStart(), line.textLength()));
    if (lines.size() == 2 && line.textStart() + line.textLength() < label_.size()) {
      // The second line carries the rest, cut with an ellipsis.
      lines.back() = metrics.elidedText(label_.mid(line.textStart()), Qt::ElideRight, columns.labelWidth);
    }
  }
  layout.endLayout();
  if (lines.isEmpty()) lines.push_back(QString());
  if (lines.size() == 1) lines.front() = metrics.elidedText(lines.front().trimmed(), Qt::ElideRight, columns.labelWidth);
  return lines;
}

int RequestLogRow::heightForWidth(int width) const {
  const auto& theme = platform::ui::Theme::of(this);
  const double lineHeight = QFontMetricsF(theme.font(0.85)).height();
  const double text = lineHeight * labelLines(width).size();
  return 2 * kRowPad + ceilInt(std::max(text, static_cast<double>(kRowIcon)));
}

QSize RequestLogRow::sizeHint() const { return QSize(360, heightForWidth(360)); }

void RequestLogRow::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont small = theme.font(0.72);
  const RowColumns columns = rowColumns(small, timeText(), detail_, width());
  const QFont body = theme.font(0.85);
  const double lineHeight = QFontMetricsF(body).height();
  // Icon, time and detail stand level with the label's first line.
  const QRectF firstLine(0, kRowPad, width(), std::max(lineHeight, static_cast<double>(kRowIcon)));
  platform::ui::paintMaterialIcon(painter,
                                  QRectF(0, firstLine.center().y() - kRowIcon / 2.0, kRowIcon, kRowIcon), icon_,
                                  color_, kRowIcon);
  painter.setFont(small);
  painter.setPen(colors.dimText);
  painter.drawText(QRectF(kRowIcon + kRowGap, firstLine.top(), columns.timeWidth + 1, firstLine.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, timeText());
  painter.drawText(QRectF(width() - columns.detailWidth - 1, firstLine.top(), columns.detailWidth + 1,
                          firstLine.height()),
                   Qt::AlignVCenter | Qt::AlignRight, detail_);
  painter.setFont(body);
  painter.setPen(colors.text);
  double y = firstLine.top() + (firstLine.height() - lineHeight) / 2;
  for (const QString& line : labelLines(width())) {
    painter.drawText(QRectF(columns.labelX, y, columns.labelWidth + 1, lineHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     line.trimmed());
    y += lineHeight;
  }
}

}  // namespace orvane::common::widgets
