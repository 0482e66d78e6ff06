/*
 * Fits a text into the widget's current box and draws it there. fitFor settles the font size and
 * the line count first, then searches for a layout width at which layOutLines reports no overflow,
 * and lays the lines out at that width. paintEvent runs this again for each paint and scales the
 * lines back horizontally to the box. No fit is stored, so the setters only need to ask for a
 * repaint.
 */
#include "planning/ephemeris/ui/fitted_value_text.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <cmath>
#include <limits>

#include "planning/ephemeris/core/fitted_text_layout.h"

namespace orvane::planning {
namespace {

// Pixels per point of the screen the text is measured for.
double pixelsPerPoint() {
  // Without a primary screen 96 dpi is assumed, which gives 96 / 72 = 1.33 pixels per point.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  return dpi / 72.0;
}

// The font at a fractional pixel size (the fitting searches need the
// fractions; a pixel size would round them away).
QFont sized(QFont font, double size) {
  // The floor keeps the point size above zero, as Qt refuses sizes of zero or less. At 96 dpi, 16
  // px become 12 pt.
  font.setPointSizeF(std::max(0.01, size / pixelsPerPoint()));
  return font;
}

// The size in pixels whichever way the font was set: pixelSize() is -1 for a font given in points,
// so its point size is converted.
double fontSizeOf(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  return font.pointSizeF() * pixelsPerPoint();
}

double lineWidth(const QString& text, const QFont& font) { return QFontMetricsF(font).horizontalAdvance(text); }

// One element per code point, so a character outside the basic plane, two units in a QString,
// stays whole.
std::u32string toU32(const QString& text) {
  const QList<uint> points = text.toUcs4();
  return std::u32string(points.begin(), points.end());
}

QString fromU32(const std::u32string& text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

double sampleLineHeight(const QFont& base, double size) {
  return QFontMetricsF(sized(base, size)).height() * 1.04;
}

// With maxLines 1 the paragraphs are not wrapped, so a text that is too wide stays one line and is
// cut below. With maxLines 2, "a\nb\nc" makes three lines: exceeded is set, the second line
// becomes "b c", and it ends in "…" even where it fits.
LaidOutLines layOutLines(const QString& text, const QFont& font, int maxLines, double width) {
  LaidOutLines result;
  const QFontMetricsF metrics(font);
  const QStringList paragraphs = text.split(QLatin1Char('\n'));
  QStringList all;
  for (const QString& paragraph : paragraphs) {
    if (maxLines == 1) {
      all << paragraph;
      continue;
    }
    QTextLayout layout(paragraph, font);
    QTextOption option;
    // A word too wide for the line is squeezed or cut with "…" below, never
    // broken inside ("Sternenhim" over "mel").
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // Each line needs its width set before the next createLine(), which starts where the previous
    // line ended and returns an invalid line once the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      all << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (paragraph.isEmpty()) all << QString();
  }
  result.exceeded = all.size() > maxLines;
  for (int i = 0; i < all.size() && i < maxLines; ++i) {
    const bool last = i == maxLines - 1;
    QString line = all[i];
    if (last && all.size() > maxLines) {
      // The rest of the text follows on this line, cut with the ellipsis.
      line = QStringList(all.mid(i)).join(QLatin1Char(' '));
    }
    // The 0.01 absorbs rounding in the measured widths. Word wrapping leaves an overlong word
    // wider than the line, so exceeded can be set here even when the line count fits.
    if (metrics.horizontalAdvance(line) > width + 0.01) {
      result.exceeded = true;
      line = metrics.elidedText(line, Qt::ElideRight, width);
    } else if (last && all.size() > maxLines) {
      line = metrics.elidedText(line + QStringLiteral("…"), Qt::ElideRight, width);
    }
    result.lines << line;
  }
  return result;
}

// Breaks between grapheme clusters, so that a combining mark never parts from its base letter.
// When breakTwoLines finds no break, the text comes back unchanged.
QString breakTwoLineText(const QString& text, const QFont& font, double width) {
  std::vector<std::u32string> characters;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
    characters.push_back(toU32(text.mid(start, end - start)));
    start = end;
  }
  const auto broken = breakTwoLines(characters, width, [&](const std::u32string& line) {
    return lineWidth(fromU32(line), font);
  });
  if (!broken) return text;
  return fromU32(broken->first) + QLatin1Char('\n') + fromU32(broken->second);
}

// The tooltip is read from text_, as the parameter has already been moved from. Mouse events pass
// through to the widget beneath, so a press on the value reaches the tile.
FittedValueText::FittedValueText(QString text, QFont style, QColor color, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), style_(std::move(style)), color_(std::move(color)) {
  setToolTip(text_);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FittedValueText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  setToolTip(text_);
  update();
}

void FittedValueText::setColor(const QColor& color) {
  color_ = color;
  update();
}

// A box without area, or one of infinite width, gives an empty fit that paintEvent skips. An
// infinite height is accepted and leaves the two-line font at its full style size.
FittedValueText::Fit FittedValueText::fitFor(double width, double height) const {
  Fit fit;
  if (!std::isfinite(width) || width <= 0 || height <= 0) return fit;
  fit.empty = false;
  const double size = fontSizeOf(style_);
  QString shown = text_;
  std::optional<double> oneLine;
  // A text with its own line break skips the one-line attempt and goes straight to two lines.
  if (!text_.contains(QLatin1Char('\n'))) {
    oneLine = fitOneLineSize(size, width, [&](double s) { return lineWidth(text_, sized(style_, s)); });
  }
  if (oneLine) {
    // At full size the style font is used untouched, which avoids a conversion from pixels to
    // points.
    fit.font = *oneLine == size ? style_ : sized(style_, *oneLine);
    fit.maxLines = 1;
  } else {
    // The height of the two-line sample "8Ag永\n8Ag永".
    const double twoLine = fitTwoLineSize(size, height, [&](double s) {
      return 2 * QFontMetricsF(sized(style_, s)).lineSpacing();
    });
    fit.font = std::isfinite(height) ? sized(style_, twoLine) : style_;
    fit.maxLines = 2;
    // The break is sought with the fitted font, since the line widths depend on its size.
    shown = breakTwoLineText(text_, fit.font, width);
  }
  // The predicate lays out the whole text for each width tried. The lines are then taken at the
  // width found, where the last one may still be cut.
  fit.layoutWidth = squeezeWidth(width, [&](double w) { return !layOutLines(shown, fit.font, fit.maxLines, w).exceeded; });
  fit.lines = layOutLines(shown, fit.font, fit.maxLines, fit.layoutWidth).lines;
  fit.lineHeight = QFontMetricsF(fit.font).height();
  return fit;
}

QSize FittedValueText::sizeHint() const {
  const QFontMetricsF metrics(style_);
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))), static_cast<int>(std::ceil(metrics.height()))};
}

void FittedValueText::paintEvent(QPaintEvent*) {
  const Fit fit = fitFor(width(), height());
  if (fit.empty || fit.lines.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(fit.font);
  painter.setPen(color_);
  const double scale = width() / fit.layoutWidth;
  const double blockHeight = fit.lineHeight * fit.lines.size();
  // With the origin at the box's horizontal centre, the scale squeezes the text evenly from both
  // sides. Translating first keeps the offset in unscaled pixels.
  painter.translate(width() / 2.0, (height() - blockHeight) / 2.0);
  painter.scale(scale, 1.0);
  for (int i = 0; i < fit.lines.size(); ++i) {
    // A layout width of 125 in a box of 100 gives a scale of 0.8, so this rectangle from -62.5 to
    // 62.5 covers exactly -50 to 50.
    const QRectF line(-fit.layoutWidth / 2, i * fit.lineHeight, fit.layoutWidth, fit.lineHeight);
    painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine, fit.lines[i]);
  }
}

}  // namespace orvane::planning
