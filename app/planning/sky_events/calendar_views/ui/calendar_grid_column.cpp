/*
 * Ties the calendar state to the period strip, weekday header and paged grid, and opens the sheet
 * for choosing a month and year. Control runs in a loop: a swipe, a strip change or a picked day
 * calls an operation on the state, the state's listener triggers a refresh, and the refresh hands
 * the controls new configurations read from the state. Grid pages are built on demand as snapshots
 * of the state, so a change shows once the pager has rebuilt them. The picker sheet writes to the
 * same state and reaches the grid by the same loop.
 */
#include "planning/sky_events/calendar_views/ui/calendar_grid_column.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/historical_date_format.h"
#include "common/format/view_format_context.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "common/l10n/message_lookup.h"
#include "planning/sky_events/calendar/astro_calendar_state.h"
#include "planning/sky_events/calendar_views/core/calendar_grid_layout.h"
#include "planning/sky_events/calendar_views/ui/calendar_grid_pager.h"
#include "planning/sky_events/calendar_views/ui/calendar_period_labels.h"
#include "planning/sky_events/calendar_views/ui/calendar_period_strip.h"
#include "planning/sky_events/calendar_views/ui/calendar_text_style.h"
#include "planning/sky_events/calendar_views/ui/calendar_weekday_header.h"
#include "planning/sky_events/calendar_views/ui/picker_wheel.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

base::DateTime localDate(const base::CalendarDate& date) { return base::DateTime::local(date.year, date.month, date.day); }
base::CalendarDate calendarDateOf(const base::DateTime& date) { return {date.year(), date.month(), date.day()}; }

// The date the strip and the pager follow: the selected day's week start in
// the week view, else the shown month.
base::CalendarDate periodDateOf(const AstroCalendarState& state) {
  // With weeks starting on Monday and Wednesday 15 January 2025 selected, the week view follows 13
  // January; the month view ignores the selected day and follows the anchor.
  return state.view() == CalendarView::week ? state.weekStartOf(state.selectedDay()) : state.monthAnchor();
}

// A thin line in the border colour at 35 %.
class Divider : public QWidget {
 public:
  explicit Divider(QWidget* parent = nullptr) : QWidget(parent) {
    setFixedHeight(1);
    // The colour is read from the theme at paint time, so a repaint is enough to pick up a theme
    // change.
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), platform::ui::withAlpha(platform::ui::Theme::of(this).colors().border, 0.35));
  }
};

}  // namespace

// Builds the controls with empty callbacks first, because labels and weekday names need the
// localization scope, which may not be above this widget yet. The first refresh that finds the
// scope fills in the callbacks.
CalendarGridColumn::CalendarGridColumn(AstroCalendarState& state, CalendarEventPresentation presentation,
                                       QWidget* parent)
    : QScrollArea(parent), state_(state), presentation_(std::move(presentation)) {
  setFrameShape(QFrame::NoFrame);
  // The content follows the viewport's width, so the grid needs no horizontal scrolling.
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Both controls are anchored on the period shown now, so that they show it
  // from their first frame.
  strip_ = new CalendarPeriodStrip({.weekMode = state_.view() == CalendarView::week,
                                    .date = localDate(periodDateOf(state_)),
                                    .labelOf = {},
                                    .onChanged = {},
                                    .onTapSelected = {}});
  header_ = new CalendarWeekdayHeader;
  pager_ = new CalendarGridPager({.weekMode = state_.view() == CalendarView::week,
                                  .date = localDate(periodDateOf(state_)),
                                  .onChanged = {},
                                  .pageBuilder = {}});
  column->addWidget(strip_);
  column->addWidget(header_);
  column->addWidget(pager_);
  column->addSpacing(6);
  column->addWidget(new Divider);
  // Takes up spare height, so the strip and grid stay at the top when the viewport is taller than
  // they are.
  column->addStretch(1);
  setWidget(content);
  // Registered after the three controls exist, since refresh uses them without null checks.
  stateListener_ = state_.addListener([this] { refresh(); });
  refresh();
}

CalendarGridColumn::~CalendarGridColumn() = default;

// Makes up for a refresh that returned early because the widget was not yet under a localization
// scope.
void CalendarGridColumn::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  refresh();
}

// Safe to repeat: it reads the state and reconfigures the controls without changing the state
// itself. The period is computed once and given to both strip and pager, which keeps them on the
// same date.
void CalendarGridColumn::refresh() {
  // Texts come from the messages above the view: until it is placed under
  // them there is nothing to show (showEvent refreshes).
  if (!common::LocalizationScope::nearest(this)) return;
  const bool week = state_.view() == CalendarView::week;
  const base::DateTime period = localDate(periodDateOf(state_));
  const common::FormatContext context = common::formatContextOf(this);
  // The strip and the pager report a new date to the same state operation and do not address each
  // other; the one that did not move learns of the change from the refresh that follows.
  strip_->setConfig({.weekMode = week,
                     .date = period,
                     .labelOf = [context, week](const base::DateTime& d) { return calendarPeriodLabel(context, week, d); },
                     .onChanged = [this](const base::DateTime& d) { state_.goToPeriod(calendarDateOf(d)); },
                     .onTapSelected = [this] { openMonthYearPicker(state_, this); }});
  // The names start at the state's first weekday, which has to match the weekday of the first cell
  // used in buildPage.
  header_->setNames(narrowWeekdayNames(context, state_.firstWeekday()));
  const QFontMetricsF metrics(calendarFont(this, 1.0, 700));
  // The height is derived from the bold text box of "31" and rounded up, so a fractional result
  // such as 291.2 becomes 292 and the last row is not cut. It is set again on each refresh because
  // both the view mode and the font can change it.
  pager_->setFixedHeight(
      static_cast<int>(std::ceil(calendarGridHeight(week, metrics.boundingRect(QStringLiteral("31")).height()))));
  pager_->setConfig({.weekMode = week,
                     .date = period,
                     .onChanged = [this](const base::DateTime& d) { state_.goToPeriod(calendarDateOf(d)); },
                     .pageBuilder = [this](const base::DateTime& d) { return buildPage(d); }});
}

// Called by the pager for the shown page and its neighbours, so the date may lie outside the
// current period. The returned page has no parent; the pager adopts it.
QWidget* CalendarGridColumn::buildPage(const base::DateTime& date) {
  const bool week = state_.view() == CalendarView::week;
  const base::CalendarDate pageDate = calendarDateOf(date);
  const base::CalendarDate month = pageDate.firstOfMonth();
  CalendarGridPageModel model;
  model.weekView = week;
  model.month = month;
  // A week page starts at its own date. A month page starts at the state's grid start for that
  // month, which can be a day of the month before, while model.month still tells the page which
  // days belong to it.
  model.firstCell = week ? pageDate : state_.gridStartOf(month);
  model.selectedDay = state_.selectedDay();
  model.today = state_.today();
  model.planDayKeys = state_.planDayKeys();
  model.kind = state_.kind();
  // Events bring ready-made icon painters; the other kinds bring the month's data and the source
  // that draws it. The fields of the other branch keep their empty defaults.
  if (model.kind == CalendarKind::events) {
    if (presentation_.cellIcons) model.eventIcons = presentation_.cellIcons(state_, month);
  } else {
    model.pageData = state_.pageDataOfMonth(month);
    model.source = state_.dataSourceOf(model.kind);
  }
  model.onPick = [this](const base::CalendarDate& day) { state_.pickDay(day); };
  return new CalendarGridPage(std::move(model));
}

namespace {

// One column of the picker: its title over a wheel.
QWidget* pickerColumn(const QString& title, PickerWheel* wheel) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto* label = new QLabel(title);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(calendarFont(column, 0.85, 600));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, platform::ui::Theme::of(column).colors().dimText);
  label->setPalette(palette);
  layout->addWidget(label);
  layout->addWidget(wheel);
  return column;
}

}  // namespace

// Opens the sheet without waiting for it to close. Titles and formats are read here and copied
// into the builder, whereas the state is held by reference and must outlive the sheet.
void openMonthYearPicker(AstroCalendarState& state, QWidget* context) {
  const std::int64_t currentYear = state.environment().currentYear ? state.environment().currentYear()
                                                                    : base::DateTime::now().year();
  const common::FormatContext format = common::formatContextOf(context);
  const auto messages = common::appLocalizationsOf(context);
  const QString yearTitle = QString::fromStdString(messages->message("astro_year_label"));
  const QString monthTitle = QString::fromStdString(messages->message("astro_view_month"));
  auto builder = [&state, currentYear, format, yearTitle, monthTitle, context]() -> QWidget* {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(20, 44, 20, 20);
    row->setSpacing(16);
    const QFontMetricsF big(calendarFont(context, 1.3, 700));
    // A row is 1.7 times the height of the digits: digits 15 high give rows of 25.5. Both wheels
    // share this extent, so their rows line up.
    const double extent = 1.7 * big.boundingRect(QStringLiteral("0000")).height();
    const std::int64_t firstYear = pickerFirstYear(currentYear);
    const base::CalendarDate anchor = state.monthAnchor();
    // Index i stands for firstYear + i. The month is read from the state when a year is chosen,
    // not when the sheet is built: after moving from March to May, choosing 2026 gives May 2026.
    auto* years = new PickerWheel(
        {.count = pickerYearCount(),
         .initialIndex = pickerYearIndex(anchor.year, currentYear),
         .itemExtent = extent,
         .labelOf = [firstYear, format](int i) { return common::yearTextWithEra(firstYear + i, format.localeName); },
         .onSelected = [&state, firstYear](int i) { state.setMonthYear(firstYear + i, state.monthAnchor().month); }});
    // Wheel indices start at 0 and months at 1, so March is index 2 on the way in and i + 1 turns
    // it back into 3.
    auto* months = new PickerWheel(
        {.count = 12,
         .initialIndex = anchor.month - 1,
         .itemExtent = extent,
         .labelOf = [format](int i) { return fullMonthName(format, i + 1); },
         .onSelected = [&state](int i) { state.setMonthYear(state.monthAnchor().year, i + 1); }});
    years->setObjectName(QStringLiteral("calendar.picker.years"));
    months->setObjectName(QStringLiteral("calendar.picker.months"));
    row->addWidget(pickerColumn(yearTitle, years), 1);
    row->addWidget(pickerColumn(monthTitle, months), 1);
    return common::wrapWithCornerCloseButton(content, false, 13);
  };
  common::AppModalSheetOptions options;
  options.routeName = "calendar.month_year_picker";
  options.shape = platform::ui::CornerRadii::top(20);
  platform::runDetached(common::showAppModalSheet(std::move(builder), context, std::move(options)));
}

}  // namespace orvane::planning
