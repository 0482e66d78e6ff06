/*
 * Builds the search-by-date list as a column of pick rows, one for each candidate, in the order
 * given. The constructor does all the work: it settles each candidate's radio state through
 * isAlignDateSelected, formats the date and the Moon's percentage in the widget's own locale, and
 * wires the click. Nothing is recomputed later, so a changed selection, theme or locale shows only
 * in a newly built list. A click hands a copy of the candidate to the shared callback and leaves
 * the radio marks as they are.
 */
#include "planning/alignment/ui/alignment_date_list.h"

#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "base/wall_clock.h"
#include "common/format/icu_date_text.h"
#include "common/format/view_format_context.h"
#include "planning/alignment/ui/alignment_pick_row.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The date without its year in the current year ("Sat, Mar 14"), with it otherwise.
QString dateText(const QWidget* context, const base::DateTime& date, int currentYear) {
  const common::FormatContext format = common::formatContextOf(context);
  const icu::Locale locale = common::format::icuLocale(format.localeName);
  // The skeleton names only the wanted fields; their order and punctuation come from the locale's
  // own pattern.
  const char* skeleton = date.year() == currentYear ? "MMMEd" : "yMMMEd";
  return QString::fromStdString(common::format::formatWallClock(
      locale, common::format::skeletonPattern(locale, skeleton), base::WallClock::of(date)));
}

QString percentText(const QWidget* context, double percent) {
  const common::FormatContext format = common::formatContextOf(context);
  // Without a locale name in the context, Qt's default locale formats the number.
  const QLocale locale = format.localeName.empty() ? QLocale() : QLocale(QString::fromStdString(format.localeName));
  // Rounds halves away from zero, so 49.5 reads as 50, and puts the locale's percent sign straight
  // after the number.
  return locale.toString(static_cast<int>(std::lround(percent))) + locale.percent();
}

}  // namespace

bool isAlignDateSelected(const AlignDateCandidate& candidate, const std::optional<base::DateTime>& selected) {
  if (candidate.isRangeEntry) return false;
  // Once either date is missing, the answer is true only if both are; past this line both can be
  // dereferenced.
  if (!candidate.date || !selected) return !candidate.date && !selected;
  return candidate.date->year() == selected->year() && candidate.date->month() == selected->month() &&
         candidate.date->day() == selected->day();
}

AlignmentDateList::AlignmentDateList(std::vector<AlignDateCandidate> candidates, int currentYear,
                                     std::optional<base::DateTime> selected,
                                     std::function<void(const AlignDateCandidate&)> onPick, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  // The rows' click handlers share one copy of the callback, which lives as long as the last
  // handler holding it.
  auto shared = std::make_shared<std::function<void(const AlignDateCandidate&)>>(std::move(onPick));
  for (const AlignDateCandidate& candidate : candidates) {
    const bool chosen = isAlignDateSelected(candidate, selected);
    AlignmentPickRow::Content content;
    content.icon = candidate.isRangeEntry ? QStringLiteral("date_range")
                   : chosen              ? QStringLiteral("radio_button_checked")
                                         : QStringLiteral("radio_button_unchecked");
    content.iconColour = chosen ? colors.accent : colors.dimText;
    content.title = candidate.label;
    // Uses shownDate rather than date, so the entry without a date of its own still gets a
    // subtitle.
    if (!candidate.isRangeEntry) content.subtitle = dateText(this, candidate.shownDate, currentYear);
    if (candidate.moonPercent) {
      const QString percent = percentText(this, *candidate.moonPercent);
      QColor ink = colors.text;
      ink.setAlphaF(0.75);
      const QFont font = theme.font(13.0 / 15.0, 600);
      // Captures by value because painting happens after the constructor's locals are gone.
      content.trailing = [percent, ink, font](QPainter& painter, const QRectF& box) {
        painter.setFont(font);
        painter.setPen(ink);
        const double width = QFontMetrics(font).horizontalAdvance(percent);
        painter.drawText(QRectF(box.right() - width, box.top(), width, box.height()), Qt::AlignRight | Qt::AlignVCenter,
                         percent);
        return width;
      };
    }
    auto* row = new AlignmentPickRow(std::move(content), this);
    QObject::connect(row, &QAbstractButton::clicked, this, [shared, candidate] {
      if (*shared) (*shared)(candidate);
    });
    column->addWidget(row);
    rows_.push_back(row);
  }
}

}  // namespace orvane::planning
