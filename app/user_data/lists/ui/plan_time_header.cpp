/*
 * Builds the header card of a plan: an optional date and time block, an icon, the title with the
 * coordinates below it, and a count badge. The status and shot count are first turned into one
 * colour, which then paints both the card's border and the icon. Widgets are filled once in the
 * constructors and nothing here updates them, so a changed plan needs a new header. Child widgets
 * belong to their Qt parents and are deleted with them.
 */
#include "user_data/lists/ui/plan_time_header.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "common/format/coordinate_formatters.h"
#include "common/format/date_formatters.h"
#include "common/widgets/controls/view_format_context.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/lists/ui/digit_badge.h"
#include "user_data/plans/zoned_time_formatter.h"

namespace orvane::user_data {
namespace {

// The name has the form #AARRGGBB, which Qt style sheets accept, so a translucent colour keeps its
// alpha.
QString colourCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

// Starts from the label's own font and changes size and weight, so the family is kept. The parent
// owns the returned label.
QLabel* centredLine(const QString& text, int pixelSize, bool bold, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  label->setAlignment(Qt::AlignHCenter);
  label->setStyleSheet(QStringLiteral("color:%1;").arg(colourCss(colour)));
  return label;
}

}  // namespace

QColor planStatusColour(PlanTimeStatus status, int shotCount) {
  const common::ThemePalette& palette = common::currentPalette();
  // Checked before the status: a plan without shots gets the past colour even when its status is
  // soon or upcoming.
  if (shotCount <= 0) return common::toQColor(palette.datePast);
  switch (status) {
    case PlanTimeStatus::soon: return common::toQColor(palette.dateToday);
    case PlanTimeStatus::upcoming: return common::toQColor(palette.dateFuture);
    case PlanTimeStatus::past: return common::toQColor(palette.datePast);
  }
  // Reached for a status outside the cases above; the result is an invalid QColor.
  return {};
}

PlanTimeBlock::PlanTimeBlock(const QWidget* context, const PlanTimeHeaderPlan& plan, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("planTimeBlock"));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
  // The wall clock of the plan's place, read as a date-time of its own fields.
  const ZonedTimeFormatter zone(astro::lookupTimeZoneId(plan.latitude, plan.longitude));
  // A missing time is read as 0, the epoch. PlanTimeHeader avoids showing that by creating the
  // block only when the plan has a time.
  const base::WallClock w = zone.zonedDateTime(plan.timeMs.value_or(0)).wallClock();
  const base::DateTime reading =
      base::DateTime::utc(w.year, w.month, w.day, w.hour, w.minute, w.second, w.millisecond, w.microsecond);
  const common::FormatContext format = common::viewFormatContext(context);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 0, 12, 0);
  column->setSpacing(0);
  // This stretch and the equal one at the end keep the two lines vertically centred when the card
  // is taller than they are.
  column->addStretch(1);
  date_ = centredLine(QString::fromStdString(common::formatDisplayDate(format, reading)), 12, false, colors.dimText,
                      this);
  date_->setObjectName(QStringLiteral("planTimeBlockDate"));
  column->addWidget(date_);
  time_ = centredLine(QString::fromStdString(common::formatTimeWithSeconds(format, reading)), 16, true, colors.text,
                      this);
  time_->setObjectName(QStringLiteral("planTimeBlockTime"));
  column->addWidget(time_);
  column->addStretch(1);
}

PlanTimeHeader::PlanTimeHeader(const QWidget* context, const PlanTimeHeaderPlan& plan, const QString& title,
                               PlanTimeStatus status, QWidget* parent)
    : QWidget(parent), colour_(planStatusColour(status, plan.shotCount)) {
  setObjectName(QStringLiteral("planTimeHeader"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  const platform::ui::ThemeColors& colors = theme.colors();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("planTimeHeaderCard"));
  // The selector names the card's object name, so the border and background do not spread to the
  // labels inside it, which are frames too. Renaming the object without changing the selector
  // would lose the styling.
  card->setStyleSheet(QStringLiteral("QFrame#planTimeHeaderCard{background:%1;border:2px solid %2;border-radius:10px;}")
                          .arg(colourCss(colors.surface), colourCss(colour_)));
  outer->addWidget(card);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(4, 6, 8, 6);
  row->setSpacing(10);
  // Tests for presence, not value, so a time of 0 still gets its block.
  if (plan.timeMs) {
    block_ = new PlanTimeBlock(context, plan, card);
    row->addWidget(block_);
  }
  auto* icon = new QLabel(card);
  icon->setObjectName(QStringLiteral("planTimeHeaderIcon"));
  // Drawn for the pixel ratio the widget reports during construction; the pixmap is not redrawn
  // here if that ratio changes later.
  icon->setPixmap(platform::ui::materialIconPixmap("event_note", colour_, 22, devicePixelRatioF()));
  row->addWidget(icon);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new QLabel(title, card);
  title_->setObjectName(QStringLiteral("planTimeHeaderTitle"));
  title_->setFont(theme.font(1.05, 600));
  title_->setStyleSheet(QStringLiteral("color:%1;").arg(colourCss(colors.text)));
  texts->addWidget(title_);
  // Both coordinates must be present; a value of 0 is valid, so a point on the equator is still
  // shown.
  if (plan.latitude && plan.longitude) {
    auto* point = new QLabel(QString::fromStdString(common::formatCoordinatePair(*plan.latitude, *plan.longitude)),
                             card);
    point->setObjectName(QStringLiteral("planTimeHeaderPoint"));
    point->setFont(theme.font(0.85));
    point->setStyleSheet(QStringLiteral("color:%1;").arg(colourCss(colors.dimText)));
    texts->addWidget(point);
  }
  // The stretch of 1 gives the texts the spare width, which pushes the badge to the trailing edge.
  row->addLayout(texts, 1);
  // A count of zero or less creates no badge, matching the past colour chosen for such a plan.
  if (plan.shotCount > 0) {
    badge_ = new DigitBadge(plan.shotCount, {}, std::nullopt, card);
    badge_->setObjectName(QStringLiteral("planTimeHeaderCount"));
    row->addWidget(badge_);
  }
}

}  // namespace orvane::user_data
