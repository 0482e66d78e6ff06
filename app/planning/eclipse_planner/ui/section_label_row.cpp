/*
 * Paints a caption by hand, without child widgets, and runs a callback when it is clicked. Height
 * and painting both take their line breaks from titleLines, which rests on titleWidth and
 * titleFont, so the room asked for and the text drawn agree. Whether a fold state was given at
 * all, apart from its value, decides if room for a chevron is kept.
 */
#include "planning/eclipse_planner/ui/section_label_row.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kIconSize = 15;
constexpr int kChevronSize = 20;
constexpr int kGap = 6;
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 6;

}  // namespace

SectionLabelRow::SectionLabelRow(std::string icon, QString title, std::optional<bool> collapsed,
                                 std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      icon_(std::move(icon)),
      title_(std::move(title)),
      collapsed_(collapsed),
      onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("eclipseSectionLabel"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  if (onTap_) setCursor(Qt::PointingHandCursor);
}

QString SectionLabelRow::chevron() const {
  if (!collapsed_) return {};
  return *collapsed_ ? QStringLiteral("chevron_left") : QStringLiteral("expand_more");
}

// Shared by measuring and painting; a different font in either would break lines at other places
// than the height allows for.
QFont SectionLabelRow::titleFont() const {
  QFont font = platform::ui::Theme::of(this).font(0.72, 700);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
  return font;
}

// At 360 px a caption with a chevron leaves 360 - 32 - 15 - 6 - 26 = 281 px for the title, one
// without leaves 307. The floor of 1 keeps the line width positive in a very narrow widget.
int SectionLabelRow::titleWidth(int width) const {
  const int chevron = collapsed_ ? kChevronSize + kGap : 0;
  return std::max(1, width - 2 * kPaddingX - kIconSize - kGap - chevron);
}

QStringList SectionLabelRow::titleLines(int width) const {
  const QFont font = titleFont();
  const QFontMetricsF metrics(font);
  const double available = titleWidth(width);
  QTextLayout layout(title_, font);
  layout.beginLayout();
  QStringList lines;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(available);
    if (lines.size() == 1) {
      // The second line takes the rest of the text, cut with "…".
      lines << metrics.elidedText(title_.mid(line.textStart()), Qt::ElideRight, available);
      break;
    }
    // A line broken at a space keeps that space at its end; trimming drops it.
    lines << title_.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

int SectionLabelRow::heightForWidth(int width) const {
  const int lines = std::max<qsizetype>(1, titleLines(width).size());
  const int text = static_cast<int>(std::ceil(QFontMetricsF(titleFont()).lineSpacing() * lines));
  // The tallest part sets the height: a single 14 px line gives 12 + 20 = 32 with a chevron, and
  // 12 + 15 = 27 without.
  return 2 * kPaddingY + std::max({text, kIconSize, collapsed_ ? kChevronSize : 0});
}

QSize SectionLabelRow::sizeHint() const {
  const int width = parentWidget() ? std::max(200, parentWidget()->width()) : 360;
  return {width, heightForWidth(width)};
}

QSize SectionLabelRow::minimumSizeHint() const { return {kPaddingX * 2 + kIconSize + kGap, heightForWidth(width())}; }

void SectionLabelRow::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const QColor dim = theme.colors().dimText;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double middle = height() / 2.0;
  platform::ui::paintMaterialIcon(painter, QRectF(kPaddingX, middle - kIconSize / 2.0, kIconSize, kIconSize), icon_,
                                  dim, kIconSize);
  const QStringList lines = titleLines(width());
  const QFont font = titleFont();
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  painter.setPen(dim);
  const double x = kPaddingX + kIconSize + kGap;
  // drawText places the baseline, so the block is centred first and the ascent added. With the
  // middle at 20, spacing 16, ascent 12 and two lines, the baselines fall at 16 and 32.
  double y = middle - metrics.lineSpacing() * lines.size() / 2 + metrics.ascent();
  for (const QString& line : lines) {
    painter.drawText(QPointF(x, y), line);
    y += metrics.lineSpacing();
  }
  if (collapsed_) {
    platform::ui::paintMaterialIcon(
        painter, QRectF(width() - kPaddingX - kChevronSize, middle - kChevronSize / 2.0, kChevronSize, kChevronSize),
        chevron().toStdString(), dim, kChevronSize);
  }
}

void SectionLabelRow::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // The release must still lie inside the row, so a press dragged off it before letting go does
  // nothing.
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
}

}  // namespace orvane::planning
