#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace orvane::planning {

// A value text fitted into its box: on one line, shrunk to no less than 82 %
// of its size, when that is enough; else on two lines at the size whose
// sample fits the box height (Chinese and Japanese texts broken in a
// balanced place); then squeezed horizontally to at most 80 % and cut with
// "…". Its tooltip holds the whole text.
class FittedValueText : public QWidget {
 public:
  // What a box of a given size shows.
  struct Fit {
    bool empty = true;
    QFont font{};
    // The lines as laid out (the last one cut with "…" when the text goes on).
    QStringList lines{};
    int maxLines = 1;
    // The width the text is laid out at; drawn scaled by the box width / it.
    double layoutWidth = 0;
    double lineHeight = 0;
  };

  // `style` must carry a pixel size.
  FittedValueText(QString text, QFont style, QColor color, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  void setText(const QString& text);
  void setColor(const QColor& color);
  const QFont& style() const { return style_; }

  // The fit for a box of `width` x `height` (infinite allowed).
  Fit fitFor(double width, double height) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QFont style_;
  QColor color_;
};

// The text's lines at `width` with at most `maxLines` (wrapped at word
// boundaries, inside a word only when it is wider than the line, the last
// line cut with "…"), and whether the text did not fit that way.
struct LaidOutLines {
  QStringList lines{};
  bool exceeded = false;
};
LaidOutLines layOutLines(const QString& text, const QFont& font, int maxLines, double width);

// Chinese and Japanese text broken into two balanced lines at `width` (see
// breakTwoLines); other text as it is.
QString breakTwoLineText(const QString& text, const QFont& font, double width);

// The height of one line of the sample "8Ag永" at `size` pixels in `base`'s
// family, times 1.04, so that the tallest glyphs of any script fit.
double sampleLineHeight(const QFont& base, double size);

}  // namespace orvane::planning
