/*
 * Shows a card of chooser pills over one sequence state, plus the day-by-day positions which that
 * state computes. Each chooser opens a sheet or picker, writes the choice into state_ and calls
 * rebuild(), which clears the card and fills it again from the state. Once the page has been
 * shown, changes of the planning clock or place lead to the same rebuild(). That call also renews
 * positions_ and summary_, and openList() shows a copy of those positions, so the list matches the
 * latest build. build() must come before rebuild(), because it creates the body_ layout that
 * rebuild() clears.
 */
#include "planning/exposure/ui/multi_day_sequence_page.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTime>
#include <QVBoxLayout>

#include "common/widgets/cards/card_controls.h"
#include "common/widgets/device/device_buttons.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/dialogs/time_of_day_picker.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "planning/exposure/ui/tool_page_choosers.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

// Each name is both the value kept in the state and the source of its message key: "Mars" is
// looked up as "body_mars".
const std::vector<std::string> kPlanets{"Mercury", "Venus", "Mars", "Jupiter", "Saturn"};

QString planetLabel(const QObject* context, const std::string& name) {
  for (const std::string& planet : kPlanets) {
    if (planet == name) return viewMessage(context, "body_" + QString::fromStdString(name).toLower().toStdString());
  }
  // A name that is not in kPlanets has no message key here, so it is shown unchanged.
  return QString::fromStdString(name);
}

// The key is put together from sequenceBodyName(), so a new or renamed body also needs a message
// under the matching key.
QString bodyPathLabel(const QObject* context, SequenceBody body) {
  return viewMessage(context, std::string("md_body_") + sequenceBodyName(body) + "_path");
}

QString monthDay(const base::DateTime& t) { return QString::fromStdString(formatNumericMonthDay(t)); }

}  // namespace

QString multiDayRangeLabel(const QObject* context, int dayCount) {
  // The named lengths are the five that chooseRange() offers. Other counts, such as 10, reach the
  // default and are shown as a number of days.
  switch (dayCount) {
    case 7: return viewMessage(context, "text_1_week");
    case 15: return viewMessage(context, "md_range_15days");
    case 30: return viewMessage(context, "text_1_month");
    case 183: return viewMessage(context, "md_range_6months");
    case 365: return viewMessage(context, "text_1_year");
    default: return viewMessage(context, "md_days_count", {{"count", std::int64_t{dayCount}}});
  }
}

MultiDaySequencePage::MultiDaySequencePage(QWidget* parent) : QWidget(parent) {
  setObjectName("multiDaySequencePage");
  // Restored before the first build, so that the pills start from the restored choices.
  state_.restore();
}

void MultiDaySequencePage::showEvent(QShowEvent* event) {
  // Built when first shown: its messages come from the view tree it joins.
  if (!built_) {
    // Show events can come many times. A second build() would add the clock and place listeners
    // again and try to give the page a second layout.
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

void MultiDaySequencePage::build() {
  // The holder stays for the life of the page; rebuild() replaces only what lies in its layout.
  auto* holder = new QWidget(this);
  holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  body_ = new QVBoxLayout(holder);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(8);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(common::buildSectionCard({holder},
                                             {.title = viewMessage(this, "title_multi_day_sequence"),
                                              .infoText = viewMessage(this, "md_guide"),
                                              .icon = "calendar_month"},
                                             this));
  column->addStretch(1);
  auto& context = common::PlanningContext::instance();
  // Both callbacks capture the page, so their handles are kept as a member and go away with it.
  listeners_.push_back(context.clock().addListener([this] { rebuild(); }));
  listeners_.push_back(context.place().addListener([this] { rebuild(); }));
  rebuild();
}

// A tap cannot wait for a coroutine, so the action's task is started detached. It may therefore
// resume after the page is gone, which is why the choosers hold a QPointer. The button's parent is
// the holder of body_, so body_ must exist first.
QAbstractButton* MultiDaySequencePage::pill(const QString& text, const char* name, const char* icon,
                                            std::function<QCoro::Task<>()> action) {
  auto* button = new common::DropdownPill({.label = text,
                                           .onTap = [action] { platform::runDetached(action()); },
                                           .expand = true,
                                           .centred = true,
                                           .leadingIcon = std::string(icon)},
                                          body_->parentWidget());
  button->setObjectName(name);
  return button;
}

QString MultiDaySequencePage::bodyTitle() const {
  switch (state_.body()) {
    case SequenceBody::sun:
      return viewMessage(this, "body_sun");
    case SequenceBody::moon:
      return viewMessage(this, "body_moon");
    case SequenceBody::planet:
      return planetLabel(this, state_.planetName());
    case SequenceBody::comet:
      // The comet's name is optional; until there is one, the general comet text serves as the
      // title.
      return state_.cometName() ? QString::fromStdString(*state_.cometName()) : viewMessage(this, "text_comet");
  }
  return {};
}

void MultiDaySequencePage::rebuild() {
  clearLayout(body_);
  QWidget* box = body_->parentWidget();
  // Read once, so that the dates, the time of day and the positions of one build all rest on the
  // same moment.
  const base::DateTime planning = common::PlanningContext::instance().currentPlanningTime().toLocal();
  const auto row = [this, box](std::vector<QWidget*> views) {
    auto* line = new QWidget(box);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The equal stretch lets two pills share a line half and half, while a single one takes the
    // full width.
    for (QWidget* view : views) layout->addWidget(view, 1);
    body_->addWidget(line);
  };
  row({pill(bodyPathLabel(this, state_.body()), "bodyPill", "auto_awesome", [this] { return chooseBody(); })});
  // This is the only way into choosePlanet(), so a planet can be picked only while the body is a
  // planet.
  if (state_.body() == SequenceBody::planet) {
    row({pill(planetLabel(this, state_.planetName()), "planetPill", "public", [this] { return choosePlanet(); })});
  }
  const base::DateTime start = state_.sequenceStartDate(planning);
  const base::DateTime end = state_.sequenceEndDate(planning);
  row({pill(multiDayRangeLabel(this, state_.rangeDays()), "rangePill", "date_range",
            [this] { return chooseRange(); })});
  row({pill(viewMessage(this, "md_start_date", {{"date", monthDay(start).toStdString()}}), "startPill", "event",
            [this] { return chooseDate(true); }),
       pill(viewMessage(this, "md_end_date", {{"date", monthDay(end).toStdString()}}), "endPill", "event_available",
            [this] { return chooseDate(false); })});
  const auto [hour, minute] = state_.sequenceTimeOfDay(planning);
  row({pill(viewMessage(this, "md_every_days", {{"count", std::int64_t{state_.stepDays()}}}), "stepPill", "repeat",
            [this] { return chooseStep(); }),
       pill(QString::fromStdString(formatTimeOfDayShort(hour, minute)), "timePill", "schedule", [this] { return chooseTime(); })});

  // Called on both paths below, so the switch closes the card with or without a place. The handler
  // ignores the new value it is given: it flips the state, and rebuild() reads the result back
  // into a new tile.
  const auto labelsRow = [this, box] {
    auto* labels = new common::CheckboxTile({.value = state_.showDateLabels(),
                                             .onChanged = [this](bool) {
                                               state_.toggleDateLabels();
                                               rebuild();
                                             },
                                             .title = viewMessage(this, "md_show_date_labels")},
                                            box);
    labels->setObjectName("dateLabelsToggle");
    body_->addWidget(labels);
  };
  auto& context = common::PlanningContext::instance();
  // Emptied before the place check, so that the early return does not leave positions of an
  // earlier place behind.
  positions_.clear();
  // The previous button was in the layout cleared above. Without the reset, listButton() would
  // hand out a stale pointer when there is no place.
  listButton_ = nullptr;
  // Either a place value or a sky place is enough to go on. With neither, the card ends with a
  // caption and the switch, the summary is empty and there is no list button.
  if (!context.place().value() && !context.hasSkyPlace()) {
    summary_.clear();
    QLabel* none = caption(viewMessage(this, "md_no_location"), box);
    none->setObjectName("noLocation");
    body_->addWidget(none);
    labelsRow();
    return;
  }
  // Comets need the comet list and its elements, which this card does not load yet.
  positions_ = state_.positions(planning, common::currentLatitude(), common::currentLongitude());
  const base::DateTime from = state_.sequenceStartDateTime(planning);
  const base::DateTime to = state_.sequenceEndDateTime(planning);
  // A step of 1 reads "every 1 day" and a step of 3 "every 3 days". The time of day is taken from
  // the first date-time of the sequence.
  summary_ = monthDay(from) + "-" + monthDay(to) + " · every " + QString::number(state_.stepDays()) + " day" +
             (state_.stepDays() == 1 ? "" : "s") + " · " +
             QString::fromStdString(formatTimeOfDayShort(from.hour(), from.minute()));
  auto* tile = new common::ResultTile(
      {.title = bodyTitle(), .value = QString::number(positions_.size()), .detail = summary_}, box);
  tile->setObjectName("sequenceTile");
  listButton_ = new common::OutlinedPillButton(
      "list", viewMessage(this, "md_show_list"), [this] { platform::runDetached(openList()); }, false, {}, box);
  listButton_->setObjectName("listButton");
  // With no positions the button stays visible but cannot open an empty list.
  listButton_->setEnabled(!positions_.empty());
  row({tile});
  row({listButton_});
  labelsRow();
}

QCoro::Task<> MultiDaySequencePage::chooseBody() {
  // The page can be destroyed while the sheet is open. The pointer then turns null and the
  // callback drops the choice; the other choosers use the same guard.
  QPointer<MultiDaySequencePage> self(this);
  co_await common::showChoiceSheet<SequenceBody>(
      this, state_.body(), {.labelOf = [this](const SequenceBody& b) { return bodyPathLabel(this, b); }},
      [self](const SequenceBody& b) {
        if (!self) return;
        self->state_.chooseBody(b);
        self->rebuild();
      },
      viewMessage(this, "title_multi_day_sequence"),
      {SequenceBody::sun, SequenceBody::moon, SequenceBody::planet, SequenceBody::comet});
}

QCoro::Task<> MultiDaySequencePage::choosePlanet() {
  QPointer<MultiDaySequencePage> self(this);
  co_await common::showChoiceSheet<std::string>(
      this, state_.planetName(), {.labelOf = [this](const std::string& p) { return planetLabel(this, p); }},
      [self](const std::string& p) {
        if (!self) return;
        self->state_.choosePlanet(p);
        self->rebuild();
      },
      viewMessage(this, "md_planet"), kPlanets);
}

QCoro::Task<> MultiDaySequencePage::chooseRange() {
  QPointer<MultiDaySequencePage> self(this);
  // Keep these in step with the cases of multiDayRangeLabel(), or a preset will be labelled as a
  // plain count of days.
  const std::vector<int> presets{7, 15, 30, 183, 365};
  const base::DateTime planning = common::PlanningContext::instance().currentPlanningTime().toLocal();
  // Counts the days with both ends included. Adding half a day in milliseconds before the division
  // rounds to the nearest day, so an hour lost to a clock change does not drop one. From the 1st
  // to the 7th across such a change is 143 hours; plus 12 that is 155, which divides to 6, and the
  // final 1 makes it 7.
  const int span = static_cast<int>(
      (state_.sequenceEndDate(planning).millisecondsSinceEpoch() - state_.sequenceStartDate(planning).millisecondsSinceEpoch() +
       43200000) / 86400000) + 1;
  // Dates picked by hand can give a span that is not on the list, such as 10 days; the sheet then
  // gets 30 as its current value.
  const int current = std::find(presets.begin(), presets.end(), span) != presets.end() ? span : 30;
  co_await common::showChoiceSheet<int>(
      this, current,
      {.labelOf = [this](const int& d) { return multiDayRangeLabel(this, d); }},
      [self](const int& d) {
        if (!self) return;
        self->state_.chooseRange(d);
        self->rebuild();
      },
      viewMessage(this, "md_quick_range"), presets);
}

QCoro::Task<> MultiDaySequencePage::chooseStep() {
  QPointer<MultiDaySequencePage> self(this);
  co_await common::showChoiceSheet<int>(
      this, state_.stepDays(),
      {.labelOf = [this](const int& d) { return viewMessage(this, "md_every_days", {{"count", std::int64_t{d}}}); }},
      [self](const int& d) {
        if (!self) return;
        self->state_.chooseStep(d);
        self->rebuild();
      },
      viewMessage(this, "text_interval"), {1, 2, 3, 4, 5, 6, 7});
}

QCoro::Task<> MultiDaySequencePage::chooseTime() {
  QPointer<MultiDaySequencePage> self(this);
  const auto [hour, minute] = state_.sequenceTimeOfDay(common::PlanningContext::instance().currentPlanningTime().toLocal());
  const auto time = co_await common::showTimeOfDayPicker(this, QTime(hour, minute));
  // No value means that no time was picked. The check of self has to come before the state is
  // touched, since the page may have gone during the wait.
  if (!time || !self) co_return;
  self->state_.chooseTimeOfDay(time->hour(), time->minute());
  self->rebuild();
}

QCoro::Task<> MultiDaySequencePage::chooseDate(bool start) {
  QPointer<MultiDaySequencePage> self(this);
  // Captured by the callback below, so a clock that moves while the picker is open does not shift
  // the dates it works with.
  const base::DateTime planning = common::PlanningContext::instance().currentPlanningTime().toLocal();
  const base::DateTime d = start ? state_.sequenceStartDate(planning) : state_.sequenceEndDate(planning);
  co_await pickDateWithinFiveYears(this, d, [self, start, planning](base::DateTime date) {
    if (!self) return;
    if (start) {
      self->state_.chooseStartDate(date);
    } else {
      // An end date picked while no start is set also fixes the start, at the date that applied
      // when the picker opened. The range then no longer has an end of its own with a start left
      // unset.
      if (!self->state_.startDate()) self->state_.chooseStartDate(self->state_.sequenceStartDate(planning));
      self->state_.chooseEndDate(date);
    }
    self->rebuild();
  });
}

QCoro::Task<> MultiDaySequencePage::openList() {
  const QString title = bodyTitle();
  // A copy, because a clock or place change can run rebuild() and replace positions_ while the
  // sheet is open. The rows then stay those of the moment it was opened.
  const std::vector<DayPosition> rows = positions_;
  co_await common::presentBottomSheet(
      [title, rows, this]() -> QWidget* {
        auto* sheet = new QWidget;
        auto* layout = new QVBoxLayout(sheet);
        // The sheet has no parent yet, so the theme is looked up from the page.
        const auto& theme = platform::ui::Theme::of(this);
        auto* heading = new QLabel(title, sheet);
        heading->setFont(theme.font(1.3, 800));
        layout->addWidget(heading);
        for (const DayPosition& p : rows) {
          auto* line = new QLabel(monthDay(p.time) + QStringLiteral("    ") + QString::number(p.azimuth, 'f', 1) +
                                      QStringLiteral("°    ") + QString::number(p.altitude, 'f', 1) + QStringLiteral("°"),
                                  sheet);
          line->setObjectName("sequenceRow");
          QPalette palette = line->palette();
          // Days on which the body is below the horizon are dimmed. An altitude of exactly 0
          // counts as visible and keeps the normal colour.
          palette.setColor(QPalette::WindowText, p.altitude < 0 ? theme.colors().dimText : theme.colors().text);
          line->setPalette(palette);
          layout->addWidget(line);
        }
        // Takes up the spare height, so that a short list stays at the top.
        layout->addStretch(1);
        return sheet;
      },
      this);
}

}  // namespace orvane::planning
