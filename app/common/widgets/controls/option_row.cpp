/*
 * Draws one selectable row of an option list and reports taps on it. The option, the title size
 * and the selected state are fixed at construction, and both fonts derive from the one title size.
 * The height hint and the painting rely on the same fonts, gap and margins, so a change to one
 * needs the same change in the other. A tap only calls the stored callback; the row never changes
 * its own selection.
 */
#include "common/widgets/controls/option_row.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr double kSide = 20;
constexpr double kVertical = 12;
constexpr double kCheck = 20;
constexpr double kSubtitleGap = 2;

QFont sizedFont(const QWidget* owner, double size, int weight) {
  QFont f = Theme::of(owner).font(1.0, weight);
  // Qt accepts only pixel sizes above zero, and a title size of 4 would give a subtitle of 0, so
  // the result is held at 1 or more.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  return f;
}

}  // namespace

OptionRow::OptionRow(ChoiceOption option, bool selected, double titleSize, std::function<void()> onTap,
                     QWidget* parent)
    : QWidget(parent), option_(std::move(option)), selected_(selected), titleSize_(titleSize), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(option_.label);
  // Makes Qt repaint the row when the pointer enters or leaves, which the underMouse() wash in
  // paintEvent depends on.
  setAttribute(Qt::WA_Hover);
}

QFont OptionRow::titleFont() const { return sizedFont(this, titleSize_, 500); }

QFont OptionRow::subtitleFont() const { return sizedFont(this, titleSize_ - 4, 400); }

QSize OptionRow::sizeHint() const {
  double h = QFontMetricsF(titleFont()).height();
  if (option_.subtitle) h += kSubtitleGap + QFontMetricsF(subtitleFont()).height();
  // The vertical policy is Fixed, so this height is the row's height in a layout: a title of 20
  // and a subtitle of 15 give 20 + 2 + 15 + 24 = 61.
  return {200, static_cast<int>(std::ceil(h + 2 * kVertical))};
}

void OptionRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  if (underMouse()) painter.fillRect(rect(), QColor(colors.text.red(), colors.text.green(), colors.text.blue(), 14));
  // The text keeps clear of the check, with a gap of 8 before it.
  const QRectF text(kSide, kVertical, width() - 2 * kSide - (selected_ ? kCheck + 8 : 0), height() - 2 * kVertical);
  const QFontMetricsF tm(titleFont());
  painter.setFont(titleFont());
  painter.setPen(colors.text);
  painter.drawText(QRectF(text.left(), text.top(), text.width(), tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   tm.elidedText(option_.label, Qt::ElideRight, text.width()));
  if (option_.subtitle) {
    const QFontMetricsF sm(subtitleFont());
    painter.setFont(subtitleFont());
    painter.setPen(colors.dimText);
    painter.drawText(QRectF(text.left(), text.top() + tm.height() + kSubtitleGap, text.width(), sm.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, sm.elidedText(*option_.subtitle, Qt::ElideRight, text.width()));
  }
  if (selected_) {
    platform::ui::paintMaterialIcon(painter, QRectF(width() - kSide - kCheck, 0, kCheck, height()), "check",
                                    colors.accent, kCheck);
  }
}

// The widget that took the press also gets the release, even outside its bounds, so the rect test
// lets the user cancel a tap by dragging off the row.
void OptionRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace orvane::common::widgets
