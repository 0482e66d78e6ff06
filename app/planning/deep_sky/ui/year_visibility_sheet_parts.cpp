/*
 * Builds the widgets that make up the year sheet: header with year stepper, rules line, night
 * detail, year summary and best-week rows. They lay themselves out once, in the constructor, from
 * the values passed in, and offer no setters, so changed values need a new widget. Nights are
 * passed as zero-based day offsets from 1 January, into the texts as well as out through the
 * callbacks. Taps reach the caller through std::function objects copied into the button lambdas;
 * these are invoked without a check, so they must hold a callable. The settings button is the
 * exception: it goes through a settings port.
 */
#include "planning/deep_sky/ui/year_visibility_sheet_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/settings/ports.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/section_title.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "planning/deep_sky/core/year_visibility_texts.h"
#include "planning/deep_sky/ui/fact_box.h"
#include "planning/deep_sky/ui/ink_frame.h"
#include "planning/deep_sky/ui/themed_icon.h"
#include "planning/deep_sky/ui/year_visibility_texts.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

// Colour choices are handed to texts and icons as functions of the theme colours instead of fixed
// values, so the receiving widget can apply them to the theme in force.
QColor accent(const ThemeColors& colors) { return colors.accent; }
QColor dim(const ThemeColors& colors) { return colors.dimText; }

// The text is returned without a parent. The caller has to put it in a layout of a widget, which
// then becomes its parent and deletes it.
common::ThemedText* caption(const QString& text, int maxLines = 0) {
  return new common::ThemedText(text, {.sizeFactor = 0.85, .color = dim, .maxLines = maxLines});
}

// Fact boxes are given a QString, while message arguments take the std::string of
// formatWholeDegrees directly and so bypass this helper.
QString degrees(double value) { return QString::fromStdString(formatWholeDegrees(value)); }

// A frame on the surface-alt colour with a 1-unit border line.
class FramedPanel : public QWidget {
 public:
  // paintEvent reads the colours afresh on each paint, so a theme change needs nothing but a
  // repaint.
  explicit FramedPanel(QWidget* parent) : QWidget(parent) { Theme::repaintOnChange(this); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeColors& colors = Theme::of(this).colors();
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surfaceAlt);
    // The pen is centred on the path, so the path is inset by half its width. With a width of 100
    // it runs from 0.5 to 99.5 and the line covers 0 to 100; without the inset the outer half of
    // the line would be clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

}  // namespace

// The stepper reports a step but does not change the number it shows; the new year appears when
// the caller builds a stepper for it. It sets no lower or upper bound on the year.
YearStepper::YearStepper(int year, std::function<void(int delta)> onStepYear, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  // The callback is copied into this lambda and again into the next button's, so neither depends
  // on the constructor's parameter, and it must not be moved here.
  auto* previous = new common::CompactIconButton(chevronTowardsStart(this), [onStepYear] { onStepYear(-1); },
                                                 common::viewMessage(this, "annual_visibility_previous_year"));
  previous->setObjectName(QStringLiteral("previousYear"));
  auto* next = new common::CompactIconButton(chevronTowardsEnd(this), [onStepYear] { onStepYear(1); },
                                             common::viewMessage(this, "annual_visibility_next_year"));
  next->setObjectName(QStringLiteral("nextYear"));
  auto* number = new common::ThemedText(QString::number(year), {.weight = 700});
  number->setObjectName(QStringLiteral("year"));
  row->addWidget(previous);
  row->addWidget(number, 0, Qt::AlignVCenter);
  row->addWidget(next);
}

YearVisibilitySheetHeader::YearVisibilitySheetHeader(const QString& title, const QStringList& aliases, int year,
                                                     std::function<void(int delta)> onStepYear, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  auto* heading = new common::ThemedText(title, {.sizeFactor = 1.15, .weight = 700, .maxLines = 4});
  heading->setObjectName(QStringLiteral("sheetTitle"));
  // The title takes all the stretch, so spare width goes to it and the stepper stays at the end of
  // the row.
  row->addWidget(heading, 1, Qt::AlignVCenter);
  row->addWidget(new YearStepper(year, std::move(onStepYear), this), 0, Qt::AlignVCenter);
  column->addLayout(row);
  // Without aliases no caption is created, so the column has no empty line or extra spacing. Two
  // names such as "A" and "B" read "A · B".
  if (!aliases.isEmpty()) {
    auto* names = caption(aliases.join(QStringLiteral(" · ")), 4);
    names->setObjectName(QStringLiteral("sheetAliases"));
    column->addWidget(names);
  }
}

YearVisibilityRulesLine::YearVisibilityRulesLine(const NightLimits& rules, QWidget* parent) : QWidget(parent) {
  // A planet's message has no minimum altitude to fill in, so it gets the Sun limit alone; the
  // other message needs both values.
  text_ = rules.planet ? common::viewMessage(this, "annual_visibility_rules_planet",
                                             {{"sun", formatWholeDegrees(rules.sunAltitude)}})
                       : common::viewMessage(this, "annual_visibility_rules",
                                             {{"min", formatWholeDegrees(rules.minAltitude)},
                                              {"sun", formatWholeDegrees(rules.sunAltitude)}});
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(caption(text_), 1, Qt::AlignVCenter);
  // The port can be unfilled, or filled with an empty function, and both cases hide the button.
  // The order matters, because get() is reached only after filled() has returned true. The answer
  // is taken once, at construction: an opener provided later does not make the button appear on an
  // existing line.
  const bool canOpen = common::ephemerisSettingsOpenerPort.filled() &&
                       static_cast<bool>(common::ephemerisSettingsOpenerPort.get().openEphemerisSettings);
  if (!rules.planet && canOpen) {
    // The opener is fetched from the port again at the moment of the tap, not stored here.
    // Capturing this is sound because the button becomes a child of this widget and is destroyed
    // with it.
    auto* settings = new common::CompactIconButton(
        "settings", [this] { common::ephemerisSettingsOpenerPort.get().openEphemerisSettings(this); },
        common::viewMessage(this, "annual_visibility_settings"));
    settings->setObjectName(QStringLiteral("ephemerisSettings"));
    row->addWidget(settings, 0, Qt::AlignVCenter);
  }
}

AnnualVisibilityNightDetail::AnnualVisibilityNightDetail(const NightTargetYear& visibility, int night,
                                                         std::function<void(int)> onGoToNight, QWidget* parent)
    : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel = new FramedPanel(this);
  outer->addWidget(panel);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(12, 10, 12, 6);
  column->setSpacing(8);
  // Night 0 is 1 January, hence the 1 + night. Night 31 asks for 32 January, which the date-time
  // turns into 1 February.
  const QString date = QString::fromStdString(
      common::formatShortMonthDay(common::formatContextOf(this), base::DateTime::utc(visibility.year, 1, 1 + night)));
  column->addWidget(
      new common::SectionTitle(common::viewMessage(this, "annual_visibility_night_of", {{"date", date.toStdString()}})));
  // The night must be a valid index into the year's nights; at() does not quietly read past the
  // end.
  const NightTargetDay& shown = visibility.nights.at(night);
  // A night without darkness has no meaningful minutes or peak, so the boxes give way to a caption
  // naming the Sun altitude that was not reached.
  if (shown.darkMinutes > 0) {
    auto* facts = new QWidget(panel);
    facts->setObjectName(QStringLiteral("nightFacts"));
    auto* wrap = new common::WrapLayout(facts, 8, 8);
    wrap->setContentsMargins(0, 0, 0, 0);
    wrap->addWidget(new FactBox(common::viewMessage(this, "annual_visibility_moonless"),
                                formatNightMinutes(this, shown.moonlessMinutes)));
    wrap->addWidget(new FactBox(common::viewMessage(this, "annual_visibility_moonlit"),
                                formatNightMinutes(this, shown.moonlitMinutes)));
    // The peak is optional even on a night with dark minutes, so its box is left out when there is
    // no value to dereference.
    if (shown.peakInDarkness) {
      wrap->addWidget(new FactBox(common::viewMessage(this, "annual_visibility_peak_dark"),
                                  degrees(*shown.peakInDarkness)));
    }
    // The Moon value is a fraction, shown as a rounded percentage: 0.456 becomes 45.6 and then
    // "46%".
    wrap->addWidget(new FactBox(common::viewMessage(this, "body_moon"),
                                QString::number(std::lround(shown.moonFraction * 100)) + QStringLiteral("%")));
    column->addWidget(facts);
  } else {
    auto* none = caption(common::viewMessage(this, "annual_visibility_no_darkness",
                                             {{"sun", formatWholeDegrees(visibility.rules.sunAltitude)}}));
    none->setObjectName(QStringLiteral("noDarkness"));
    column->addWidget(none);
  }
  // The button stands outside the branch above, so a night without darkness can be opened too. The
  // night is captured by value and handed back unchanged.
  auto* goTo = new InkFrame([onGoToNight, night] { onGoToNight(night); }, {.radius = 8, .padding = {8, 6, 8, 6}}, panel);
  goTo->setObjectName(QStringLiteral("goToNight"));
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(6);
  buttonRow->addWidget(new ThemedIcon("event_available", 18, accent), 0, Qt::AlignVCenter);
  buttonRow->addWidget(new common::ThemedText(common::viewMessage(this, "annual_visibility_go_to_night"),
                                              {.sizeFactor = 0.9, .weight = 700, .color = accent}),
                       0, Qt::AlignVCenter);
  goTo->column()->addLayout(buttonRow);
  // The Maximum policy keeps the button from growing beyond its content's width, so the frame
  // stays a compact button at the edge of the panel.
  goTo->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  column->addWidget(goTo, 0, Qt::AlignRight);
}

AnnualVisibilitySummary::AnnualVisibilitySummary(const NightTargetYear& visibility, QWidget* parent)
    : QWidget(parent) {
  auto* wrap = new common::WrapLayout(this, 8, 8);
  wrap->setContentsMargins(0, 0, 0, 0);
  // The three facts are independent of one another: each is added when its own data exists, so a
  // year may show several of them.
  if (!visibility.bestMonths.empty()) {
    wrap->addWidget(
        new FactBox(common::viewMessage(this, "deep_sky_best_months"), bestMonthsText(this, visibility.bestMonths)));
  }
  if (visibility.peakInDarkness) {
    // A peak run that covers the whole year is worded as such, since its first and last dates
    // would say little. Otherwise the peak nights are given as a date range after the altitude.
    const QString nights = peakRunSpansYear(visibility)
                               ? common::viewMessage(this, "annual_visibility_all_year")
                               : nightRangeText(this, visibility.year, visibility.peakStart, visibility.peakEnd);
    wrap->addWidget(new FactBox(common::viewMessage(this, "annual_visibility_peak_dark"),
                                degrees(*visibility.peakInDarkness) + QStringLiteral(", ") + nights));
  }
  // This must stay the same condition that yearVisibilitySummaryLine tests. With a best week
  // present, that function returns the best-week sentence instead of the never-above text wanted
  // here.
  if (visibility.bestWeeks.empty()) {
    auto* never = caption(yearVisibilitySummaryLine(this, visibility));
    never->setObjectName(QStringLiteral("neverAbove"));
    // The minimum width keeps the wrap layout from squeezing the sentence into a narrow column
    // beside the fact boxes.
    never->setMinimumWidth(200);
    wrap->addWidget(never);
  }
}

BestWeekText::BestWeekText(int year, const NightTargetWeek& week, bool planet, QWidget* parent) : QWidget(parent) {
  // Both ends are included, so seven nights end at the first plus 6. In a 365-day year a first
  // night of 58 gives 28 February to 6 March.
  range_ = nightRangeText(this, year, week.firstNight, week.firstNight + 6);
  detail_ = common::viewMessage(this, planet ? "annual_visibility_week_detail_planet" : "annual_visibility_week_detail",
                                {{"minutes", formatNightMinutes(this, week.minutesPerNight).toStdString()},
                                 {"peak", formatWholeDegrees(week.peak)}});
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(new common::ThemedText(range_, {.sizeFactor = 0.95, .weight = 700}));
  column->addWidget(caption(detail_));
}

BestWeekRow::BestWeekRow(int year, const NightTargetWeek& week, bool planet, std::function<void(int)> onSelectNight,
                         QWidget* parent)
    : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The best night is copied out of the week because the reference need not outlive this
  // constructor. A tap selects that night, which need not be the first of the range shown.
  auto* frame = new InkFrame([onSelectNight, night = week.bestNight] { onSelectNight(night); },
                             {.radius = 10, .padding = {6, 6, 6, 6}}, this);
  frame->setObjectName(QStringLiteral("bestWeek"));
  outer->addWidget(frame);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(new ThemedIcon("nightlight", 20, accent), 0, Qt::AlignVCenter);
  row->addWidget(new BestWeekText(year, week, planet, this), 1);
  // Joining the row to the frame's column also reparents the icon and the text, so they sit inside
  // the tappable frame even though the text was created with this widget as parent.
  frame->column()->addLayout(row);
}

}  // namespace orvane::planning
