#include "common/widgets/controls/middle_ellipsis_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <cmath>
#include <limits>
#include <vector>

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

// The start of every grapheme cluster of `text`, and its length at the end.
std::vector<qsizetype> graphemeBounds(const QString& text) {
  std::vector<qsizetype> bounds;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) bounds.push_back(at);
  bounds.insert(bounds.begin(), 0);
  return bounds;
}

}  // namespace

QString middleEllipsis(const QString& text, const std::function<bool(const QString&)>& fits) {
  if (fits(text)) return text;
  const QString ellipsis = QString::fromUtf8("…");
  const std::vector<qsizetype> bounds = graphemeBounds(text);
  const int count = static_cast<int>(bounds.size()) - 1;
  QString best = ellipsis;
  int low = 0;
  int high = count;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int tail = (low + high) / 4;
    const qsizetype headEnd = bounds[static_cast<size_t>(middle - tail)];
    const qsizetype tailStart = bounds[static_cast<size_t>(count - tail)];
    const QString candidate = text.left(headEnd) + ellipsis + text.mid(tailStart);
    if (fits(candidate)) {
      best = candidate;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return best;
}

MiddleEllipsisText::MiddleEllipsisText(QString text, ThemedTextStyle style, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), style_(std::move(style)) {
  setObjectName("middleEllipsisText");
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
}

void MiddleEllipsisText::setText(QString text) {
  if (text == text_) return;
  text_ = std::move(text);
  updateGeometry();
  update();
}

QFont MiddleEllipsisText::font() const { return Theme::of(this).font(style_.sizeFactor, style_.weight); }

QString MiddleEllipsisText::shownTextFor(double width) const {
  if (!std::isfinite(width)) return text_;
  const QFontMetricsF metrics(font());
  return middleEllipsis(text_, [&](const QString& candidate) { return metrics.horizontalAdvance(candidate) <= width; });
}

QString MiddleEllipsisText::shownText() const {
  // Before its first layout the label has no width to fit: it shows the whole text.
  return shownTextFor(testAttribute(Qt::WA_Resized) ? width() : std::numeric_limits<double>::infinity());
}

QSize MiddleEllipsisText::sizeHint() const {
  const QFontMetricsF metrics(font());
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))), static_cast<int>(std::ceil(metrics.height())));
}

QSize MiddleEllipsisText::minimumSizeHint() const {
  const QFontMetricsF metrics(font());
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromUtf8("…")))), sizeHint().height());
}

void MiddleEllipsisText::paintEvent(QPaintEvent*) {
  const auto& theme = Theme::of(this);
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(style_.color ? style_.color(theme.colors()) : theme.colors().text);
  painter.drawText(QRectF(rect()), Qt::AlignVCenter | Qt::TextSingleLine | style_.alignment, shownText());
}

}  // namespace orvane::common::widgets
