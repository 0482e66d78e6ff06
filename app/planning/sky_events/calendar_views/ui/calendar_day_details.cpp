/*
 * Shows the selected day beside or below the calendar grid: event cards and plans, a data source's
 * details, or a loading view. A change of the calendar state leads to rebuild, which discards the
 * content and the week/month button and makes both anew from the state, so no widget is updated in
 * place. Building needs the messages of a localization scope above the view; until there is one,
 * rebuild does nothing and showEvent tries again. resizeEvent moves the button, and rebuilds when
 * the width crosses the limit between one and two columns.
 */
#include "planning/sky_events/calendar_views/ui/calendar_day_details.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "planning/sky_events/calendar/astro_calendar_state.h"
#include "planning/sky_events/calendar_views/ui/calendar_plan_row.h"
#include "planning/sky_events/calendar_views/ui/calendar_text_style.h"
#include "platform/ui/animation.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using namespace std::chrono_literals;

namespace {

// QLabel draws its text in the palette's WindowText colour. Without a parent the label must be
// added to a layout, which then gives it one.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setWordWrap(true);
  return label;
}

// The week/month button: an icon in the accent colour in a small frame whose
// look follows hovering over 200 ms.
class WeekMonthButton : public QAbstractButton {
 public:
  WeekMonthButton(bool weekView, QWidget* parent) : QAbstractButton(parent), weekView_(weekView), hover_({200ms}) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("calendar.week_month_button"));
    hoverListener_ = hover_.addListener([this] { update(); });
    // The side is fixed at construction, 30 for a text size of 14; a changed text size shows once
    // rebuild makes a new button.
    const int side = static_cast<int>(platform::ui::Theme::of(this).textSize() + 16);
    setFixedSize(side, side);
  }
  bool weekView() const { return weekView_; }

 protected:
  void enterEvent(QEnterEvent*) override { hover_.forward(); }
  void leaveEvent(QEvent*) override { hover_.reverse(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = platform::ui::Theme::of(this).colors();
    // The inset of half a pixel puts the 1-wide pen on whole pixels and keeps it from being cut
    // off at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(platform::ui::withAlpha(colors.surface, 0.9));
    // The border changes colour in one step as the hover value passes 0.5, instead of blending.
    painter.setPen(QPen(platform::ui::Animation::lerp(0, 1, hover_.value()) > 0.5 ? colors.accent : colors.border, 1));
    painter.drawRoundedRect(frame, 10, 10);
    // The icon shows what a click does: shrink back from the week view, or open it from the month
    // view.
    platform::ui::paintMaterialIcon(painter, frame, weekView_ ? "close_fullscreen" : "open_in_full", colors.accent,
                                    platform::ui::Theme::of(this).textSize());
  }

 private:
  bool weekView_;
  platform::ui::Animation hover_;
  // Declared after hover_, so it is destroyed before the animation it listens to.
  platform::ListenerHandle hoverListener_;
};

}  // namespace

CalendarDayDetails::CalendarDayDetails(AstroCalendarState& state, bool sideBySide,
                                       CalendarEventPresentation presentation, QWidget* parent)
    : QWidget(parent), state_(state), sideBySide_(sideBySide), presentation_(std::move(presentation)) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // The listener is registered even if the first rebuild below finds no messages, so a later state
  // change can also build the content.
  stateListener_ = state_.addListener([this] { rebuild(); });
  rebuild();
}

CalendarDayDetails::~CalendarDayDetails() = default;

void CalendarDayDetails::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Builds just when nothing was built before; showing the view again keeps its content.
  if (!content_) rebuild();
}

// Picks the content by calendar kind. A loading view appears only if there is no earlier data to
// show, so a reload leaves the present list or details in place. Calling this again at any time is
// fine for the layout, as it replaces what the last call made.
void CalendarDayDetails::rebuild() {
  // Texts come from the messages above the view; showEvent builds once it has them.
  if (!common::LocalizationScope::nearest(this)) return;
  // The old content may be the sender of the tap that changed the state.
  if (content_) {
    // Deletion waits for the event loop, and until then the hidden widget takes no room in the
    // layout.
    content_->hide();
    content_->deleteLater();
  }
  if (toggle_) {
    toggle_->hide();
    toggle_->deleteLater();
  }
  const auto& colors = platform::ui::Theme::of(this).colors();
  // Zero means that no events list is shown, which keeps resizeEvent from rebuilding a loading
  // view or a source's details. buildEventsList sets it to 1 or 2.
  builtColumns_ = 0;
  if (state_.kind() == CalendarKind::events) {
    if (state_.eventsLoading() && !state_.events()) {
      content_ = buildLoadingView(this);
    } else {
      content_ = buildEventsList(this);
    }
  } else if (state_.pageDataLoading() && !state_.pageData()) {
    content_ = buildLoadingView(this);
  } else {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    const common::FormatContext format = common::formatContextOf(this);
    const base::CalendarDate day = state_.selectedDay();
    layout->addWidget(textLabel(QString::fromStdString(common::formatLongDate(
                                    format, base::DateTime::local(day.year, day.month, day.day))),
                                calendarFont(this, 0.85, 600), colors.dimText));
    // Stays null while page data is absent or has no record for the day, and the source is asked
    // for details even then. The pointer is borrowed: the record belongs to the page data.
    const CalendarDayData* data = nullptr;
    if (const auto& pageData = state_.pageData()) {
      const auto found = pageData->find(day.dayKey());
      if (found != pageData->end()) data = found->second.get();
    }
    if (const auto source = state_.dataSourceOf(state_.kind())) {
      // A source may return no widget; the column then holds just the date.
      if (QWidget* details = source->buildDayDetails(column, day, data, state_.today(), state_.latitude(),
                                                     state_.longitude())) {
        layout->addWidget(details);
      }
    }
    layout->addStretch(1);
    content_ = column;
  }
  layout_->addWidget(content_);
  // Made again with the content so that its icon matches the current view. It is not in the layout
  // but floats over the content.
  auto* toggle = new WeekMonthButton(state_.view() == CalendarView::week, this);
  QObject::connect(toggle, &QAbstractButton::clicked, this, [this] { state_.toggleWeekView(); });
  toggle_ = toggle;
  // A child added to a parent that is already visible stays hidden until it is shown explicitly.
  toggle_->show();
  placeToggle();
}

// The equal stretches above and below keep spinner and text in the vertical middle. The messages
// are dereferenced without a check, which relies on rebuild having found a localization scope
// first.
QWidget* CalendarDayDetails::buildLoadingView(QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("calendar.details.loading"));
  auto* layout = new QVBoxLayout(view);
  layout->addStretch(1);
  auto* spinner = new common::LoadingSpinner(22, 2.4, platform::ui::Theme::of(this).colors().accent);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addSpacing(14);
  auto* text = textLabel(QString::fromStdString(common::appLocalizationsOf(this)->message("calx_loading")), calendarFont(this, 1.0),
                         platform::ui::Theme::of(this).colors().dimText);
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);
  layout->addStretch(1);
  return view;
}

// Builds the scrolling list in the order date, event cards, plans, and records in builtColumns_
// which form was used. The cards come from the presentation and the plans from the page's
// callback; either callback may be unset and then counts as an empty list.
QWidget* CalendarDayDetails::buildEventsList(QWidget* parent) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  const base::CalendarDate day = state_.selectedDay();
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  // The list follows the width of the scroll area, so long texts wrap and no sideways scrolling is
  // needed.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list is placed in the view first: its rows read the messages above it.
  auto* list = new QWidget;
  scroll->setWidget(list);
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(0);
  const std::vector<QWidget*> cards =
      presentation_.dayCards ? presentation_.dayCards(state_, day, list) : std::vector<QWidget*>{};
  const std::vector<CalendarPlanRow> plans =
      state_.page().planRowsForDay ? state_.page().planRowsForDay(day) : std::vector<CalendarPlanRow>{};
  // The message appears only when both lists are empty; a day with plans but no events gets the
  // normal list.
  if (cards.empty() && plans.empty()) {
    auto* empty = textLabel(QString::fromStdString(common::appLocalizationsOf(this)->message("astro_calendar_no_events")), calendarFont(this, 1.0),
                            colors.dimText, list);
    empty->setObjectName(QStringLiteral("calendar.details.empty"));
    empty->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(empty);
    layout->addStretch(1);
    scroll->setWidget(list);
    // The same width test as for a filled list, so resizeEvent compares against a valid count here
    // too.
    builtColumns_ = sideBySide_ && width() >= kTwoColumnWidth ? 2 : 1;
    return scroll;
  }
  const common::FormatContext format = common::formatContextOf(this);
  auto* header = textLabel(
      QString::fromStdString(common::formatLongDate(format, base::DateTime::local(day.year, day.month, day.day))),
      calendarFont(this, 0.85, 600), colors.dimText, list);
  header->setObjectName(QStringLiteral("calendar.details.header"));
  // Room on the right of the header for the week/month button.
  header->setContentsMargins(0, 0, 40, 0);
  layout->addWidget(header);
  layout->addSpacing(10);
  const bool twoColumns = sideBySide_ && width() >= kTwoColumnWidth;
  builtColumns_ = twoColumns ? 2 : 1;
  if (twoColumns) {
    // Cards go in pairs, left then right, with equal stretch. Five cards give rows (0, 1), (2, 3)
    // and (4, blank).
    for (std::size_t i = 0; i < cards.size(); i += 2) {
      auto* row = new QHBoxLayout;
      row->setSpacing(10);
      row->addWidget(cards[i], 1);
      if (i + 1 < cards.size()) {
        row->addWidget(cards[i + 1], 1);
      } else {
        // The blank half keeps a last odd card as wide as the cards above it.
        row->addStretch(1);
      }
      layout->addLayout(row);
      layout->addSpacing(10);
    }
  } else {
    for (QWidget* card : cards) {
      layout->addWidget(card);
      layout->addSpacing(10);
    }
  }
  const auto open = state_.page().openPlan;
  const auto remind = state_.page().addPlanReminder;
  // Plans span the full width below the cards, in the two-column form as well.
  for (const auto& plan : plans) {
    layout->addWidget(new CalendarPlanRowView(plan, open, remind, list));
    layout->addSpacing(10);
  }
  if (twoColumns) layout->addSpacing(28);
  layout->addStretch(1);
  scroll->setWidget(list);
  return scroll;
}

// Needed after each build and each resize, because no layout positions the button. In a view 400
// wide, a button of 30 lands at x = 400 - 30 - 8 = 362. Raising it keeps it above the content and
// able to receive clicks.
void CalendarDayDetails::placeToggle() {
  if (!toggle_) return;
  toggle_->move(width() - toggle_->width() - 8, 6);
  toggle_->raise();
}

void CalendarDayDetails::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeToggle();
  // Must be the same test as in buildEventsList. The rebuild then records this very count, so
  // further resizes on the same side of the limit keep the widgets and the scroll position.
  const int columns = sideBySide_ && width() >= kTwoColumnWidth ? 2 : 1;
  // The two-column form depends on the width: rebuild when it flips.
  if (state_.kind() == CalendarKind::events && builtColumns_ != 0 && columns != builtColumns_ &&
      (columns == 2 || builtColumns_ == 2)) {
    rebuild();
  }
}

}  // namespace orvane::planning
