#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/ui/theme.h"

class QTextLayout;

namespace orvane::common::inline widgets {

// How a ThemedText draws: a multiple of the theme's base size, a weight, a
// colour (from the theme, so that it follows palette changes), the alignment
// of its lines and at most how many lines (0: any), the last one ending in
// "…" when the text is longer.
struct ThemedTextStyle {
  double sizeFactor = 1.0;
  int weight = 400;
  std::function<QColor(const platform::ui::ThemeColors&)> color{};  // empty: the text colour
  Qt::Alignment alignment = Qt::AlignLeft;
  int maxLines = 0;
};

// The lines of `text` wrapped at `width` in `font`, at most maxLines of them
// (0: any), the last allowed one taking the rest of the text cut with "…";
// none for an empty text or a width of 0 or less.
QStringList wrappedTextLines(const QFont& font, const QString& text, double width, int maxLines);

// A wrapping text in the theme's font, repainted when the theme changes.
class ThemedText : public QWidget {
 public:
  explicit ThemedText(QString text, ThemedTextStyle style = {}, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  // Shows another text, laid out anew.
  void setText(QString text);
  // The lines as drawn at the current width (the last one elided).
  QStringList shownLines() const;
  QColor color() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont font() const;
  QStringList linesFor(int width) const;

  QString text_;
  ThemedTextStyle style_;
};

}  // namespace orvane::common::widgets
