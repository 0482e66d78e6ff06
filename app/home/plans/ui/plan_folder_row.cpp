#include "home/plans/ui/plan_folder_row.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

using platform::ui::Theme;

namespace {

constexpr int kPadH = 14;
constexpr int kPadV = 10;
constexpr int kMark = 22;
constexpr int kIcon = 22;
constexpr int kGap = 12;
constexpr int kTitleLines = 2;

QFont titleFont(double base) {
  QFont font = Theme::application().font(1.0, 500);
  font.setPixelSize(static_cast<int>(std::lround(base)));
  return font;
}

QFont subtitleFont(double base) {
  QFont font = Theme::application().font(1.0, 500);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(base * 0.72))));
  return font;
}

// The title's lines at a width, at most two, the second elided.
QStringList titleLines(const QString& title, const QFont& font, double width) {
  QStringList lines;
  QTextLayout layout(title, font);
  layout.beginLayout();
  int consumed = 0;
  while (lines.size() < kTitleLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const QString text = title.mid(line.textStart(), line.textLength());
    consumed = line.textStart() + line.textLength();
    lines << text.trimmed();
  }
  layout.endLayout();
  if (!lines.isEmpty() && consumed < title.size()) {
    lines.back() = QFontMetricsF(font).elidedText(lines.back() + title.mid(consumed), Qt::ElideRight, width);
  }
  return lines;
}

}  // namespace

PlanFolderRow::PlanFolderRow(Params params, QWidget* parent) : QAbstractButton(parent), params_(std::move(params)) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(QString());
  shade_.setValue(params_.selected ? 1.0 : 0.0);
  shadeListener_ = shade_.addListener([this] { update(); });
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (params_.onTap) params_.onTap();
  });
  Theme::repaintOnChange(this);
}

void PlanFolderRow::setSelected(bool selected) {
  if (params_.selected == selected) return;
  params_.selected = selected;
  if (selected) {
    shade_.forward();
  } else {
    shade_.reverse();
  }
  update();
}

QRectF PlanFolderRow::textRect(int width) const {
  const double left = kPadH + kMark + kGap + kIcon + kGap;
  return QRectF(left, kPadV, std::max(1.0, width - left - kPadH), 0);
}

int PlanFolderRow::heightForWidth(int width) const {
  const QFont title = titleFont(params_.baseFontSize);
  const QStringList lines = titleLines(params_.title, title, textRect(width).width());
  double height = QFontMetricsF(title).lineSpacing() * std::max<qsizetype>(1, lines.size());
  if (!params_.subtitle.isEmpty()) height += 2 + QFontMetricsF(subtitleFont(params_.baseFontSize)).lineSpacing();
  return static_cast<int>(std::ceil(std::max<double>(height, kMark) + 2 * kPadV));
}

QSize PlanFolderRow::sizeHint() const { return QSize(320, heightForWidth(320)); }

void PlanFolderRow::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = colors.accentSoft;
  fill.setAlphaF(fill.alphaF() * 0.5 * shade_.value());
  if (fill.alpha() > 0) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRect(rect());
  }
  if (isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accentSoft);
    painter.drawRect(rect());
  }
  const double midY = height() / 2.0;
  const QRectF mark(kPadH, midY - kMark / 2.0, kMark, kMark);
  painter.setFont(platform::ui::materialIconFont(kMark));
  painter.setPen(params_.selected ? colors.accent : colors.dimText);
  painter.drawText(mark, Qt::AlignCenter,
                   platform::ui::materialIcon(params_.selected ? "radio_button_checked" : "radio_button_unchecked"));
  const QRectF icon(mark.right() + kGap, midY - kIcon / 2.0, kIcon, kIcon);
  painter.setFont(platform::ui::materialIconFont(kIcon));
  painter.setPen(colors.text);
  painter.drawText(icon, Qt::AlignCenter, platform::ui::materialIcon(params_.icon));

  const QFont title = titleFont(params_.baseFontSize);
  const QFont subtitle = subtitleFont(params_.baseFontSize);
  const QRectF text = textRect(width());
  const QStringList lines = titleLines(params_.title, title, text.width());
  const double titleHeight = QFontMetricsF(title).lineSpacing() * std::max<qsizetype>(1, lines.size());
  const double subtitleHeight = params_.subtitle.isEmpty() ? 0 : 2 + QFontMetricsF(subtitle).lineSpacing();
  double y = midY - (titleHeight + subtitleHeight) / 2;
  painter.setFont(title);
  painter.setPen(colors.text);
  for (const QString& line : lines) {
    painter.drawText(QRectF(text.left(), y, text.width(), QFontMetricsF(title).lineSpacing()),
                     Qt::AlignLeft | Qt::AlignVCenter, line);
    y += QFontMetricsF(title).lineSpacing();
  }
  if (!params_.subtitle.isEmpty()) {
    painter.setFont(subtitle);
    painter.setPen(colors.accent);
    painter.drawText(QRectF(text.left(), y + 2, text.width(), QFontMetricsF(subtitle).lineSpacing()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(subtitle).elidedText(params_.subtitle, Qt::ElideRight, text.width()));
  }
}

}  // namespace orvane::home
