/*
 * Draws one line of text that is compressed sideways when its widget is too narrow. The size hint,
 * the reported scale and the painting all measure the text with textFont(), so they agree on its
 * natural width. Setters that can change the measured size also call updateGeometry(), so that the
 * layout asks for the hint again.
 */
#include "common/widgets/controls/fitted_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <cmath>

namespace orvane::common::inline widgets {

double fittedLabelScale(double natural, double available) {
  // A text 200 wide in 150 pixels gets 0.75. An empty text has width 0 and returns here, before
  // the division.
  if (natural <= available || natural <= 0) return 1.0;
  return std::max(0.0, available) / natural;
}

FittedLabel::FittedLabel(QString text, double size, int weight, ThemeRole colour, QWidget* parent,
                         Qt::Alignment alignment)
    : QWidget(parent), text_(std::move(text)), size_(size), weight_(weight), colour_(colour), alignment_(alignment) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Clicks pass through to the widget underneath, so a label on a row does not block the row.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  platform::ui::Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
}

void FittedLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

void FittedLabel::setColour(ThemeRole colour) {
  colour_ = colour;
  update();
}

void FittedLabel::setFamily(const QString& family) {
  family_ = family;
  updateGeometry();
  update();
}

void FittedLabel::setLineHeight(double factor) {
  lineHeight_ = factor;
  updateGeometry();
}

QFont FittedLabel::textFont() const {
  QFont font = platform::ui::Theme::of(this).font(size_, weight_);
  if (!family_.isEmpty()) font.setFamily(family_);
  return font;
}

double FittedLabel::naturalWidth() const { return QFontMetricsF(textFont()).horizontalAdvance(text_); }

double FittedLabel::horizontalScale() const { return fittedLabelScale(naturalWidth(), width()); }

QSize FittedLabel::sizeHint() const {
  const QFontMetricsF metrics(textFont());
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))),
          static_cast<int>(std::ceil(metrics.height() * lineHeight_))};
}

// A minimum width of 0 lets a layout make the label narrower than its text, which is when the
// squeezing starts.
QSize FittedLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

void FittedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(textFont());
  painter.setPen(platform::ui::Theme::of(this).colors().*colour_);
  const double natural = naturalWidth();
  const double scale = fittedLabelScale(natural, width());
  const double drawnWidth = natural * scale;
  // Leading and trailing edges swap in right-to-left languages.
  const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), alignment_);
  // Left alignment keeps x at 0. A text drawn 100 wide in a 200-pixel widget starts at 100 when
  // right-aligned and at 50 when centred.
  double x = 0;
  if (alignment & Qt::AlignRight) x = width() - drawnWidth;
  if (alignment & Qt::AlignHCenter) x = (width() - drawnWidth) / 2;
  // The shift comes before the scaling so that x counts in widget pixels and is not compressed
  // too.
  painter.translate(x, 0);
  painter.scale(scale, 1.0);
  // The rectangle is in unscaled units, hence the natural width; the extra 1 leaves room for
  // rounding.
  painter.drawText(QRectF(0, 0, natural + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

}  // namespace orvane::common::widgets
