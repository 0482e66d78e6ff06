/*
 * Builds a card header from a title and a formatted time range. The constructor formats the range
 * once, keeps both strings as members and hands them to two text widgets stacked in a column, so
 * the accessors return what the widgets were given.
 */
#include "weather/forecast/ui/window_title.h"

#include <QVBoxLayout>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/widgets/controls/themed_text.h"

namespace orvane::weather {

std::string formatDateTimeRange(const common::FormatContext& context, const base::DateTime& start,
                            const std::optional<base::DateTime>& end) {
  std::string text = common::formatLongDate(context, start) + " " + common::formatClockTime(context, start);
  // An open range ends after the start's clock time.
  if (!end) return text;
  // Dates are compared, not the length of the span: 22:00 to 02:00 crosses midnight and so shows
  // the second date.
  const bool sameDate = end->year() == start.year() && end->month() == start.month() && end->day() == start.day();
  if (sameDate) return text + "–" + common::formatClockTime(context, *end);
  return text + " – " + common::formatLongDate(context, *end) + " " + common::formatClockTime(context, *end);
}

WindowTitle::WindowTitle(QString title, base::DateTime start, std::optional<base::DateTime> end, QWidget* parent,
                         double titleFactor)
    : QWidget(parent),
      title_(std::move(title)),
      range_(QString::fromStdString(formatDateTimeRange(common::formatContextOf(parent), start, end))) {
  setObjectName("windowTitle");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Reads title_, as the title parameter was already moved from in the initialiser list.
  auto* titleText = new common::ThemedText(title_, {.sizeFactor = titleFactor, .weight = 700, .maxLines = 2}, this);
  titleText->setObjectName("windowTitleText");
  column->addWidget(titleText);
  column->addSpacing(1);
  auto* rangeText = new common::ThemedText(
      range_, {.sizeFactor = 0.72, .weight = 500, .color = [](const platform::ui::ThemeColors& c) { return c.dimText; }, .maxLines = 1},
      this);
  rangeText->setObjectName("windowRangeText");
  column->addWidget(rangeText);
}

}  // namespace orvane::weather
