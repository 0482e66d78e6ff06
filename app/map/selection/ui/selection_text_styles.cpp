#include "map/selection/ui/selection_text_styles.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

QFont withTabularFigures(QFont font) {
  // Qt 6.4 has no OpenType feature switch; the body fonts' digits are
  // already of one width, so keeping the font is the tabular form.
  return font;
}

QFont selectionValueFont(const QWidget* context, bool emphasised) {
  return withTabularFigures(Theme::of(context).font(0.85, emphasised ? 700 : 600));
}

QColor selectionValueColor(const QWidget* context) { return Theme::of(context).colors().text; }

QFont selectionCaptionFont(const QWidget* context) { return Theme::of(context).font(0.85 * 0.82, 500); }

QColor selectionCaptionColor(const QWidget* context) { return Theme::of(context).colors().dimText; }

int selectionCaptionLineHeight(const QWidget* context) {
  return std::max(24, static_cast<int>(std::ceil(QFontMetricsF(selectionCaptionFont(context)).height())));
}

int selectionRowHeight(const QWidget* context) {
  const int valueLine = static_cast<int>(std::ceil(QFontMetricsF(selectionValueFont(context)).height()));
  return selectionCaptionLineHeight(context) + 16 + 2 + valueLine + 2;
}

}  // namespace orvane::map
