/*
 * Builds the editor pages for event, time and interval reminders on a common base. The base
 * constructor lays out the title bar, a scrolling column and the confirm button; the derived
 * constructors then fill that column through sections(). Wheels, name field and date picking write
 * straight into the shared reminder, so confirming copies nothing: it asks acceptsConfirm(), adds
 * the reminder or announces and saves the change, and closes. The boolean given to close() travels
 * through the navigator to confirmReminderEditor, where true means that a reminder was added.
 */
#include "user_data/reminders/ui/reminder_editor_pages.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "user_data/reminders/ui/scaled_font.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "user_data/reminders/core/reminder_offset.h"
#include "user_data/reminders/reminder_texts.h"
#include "user_data/reminders/ui/heads_up_editor.h"
#include "user_data/reminders/ui/reminder_date_row.h"
#include "user_data/reminders/ui/reminder_wheel.h"

namespace orvane::user_data {
namespace {

QWidget* wheelBox(QWidget* content) {
  auto* box = new QWidget;
  box->setObjectName("wheelBox");
  box->setFixedHeight(250);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(content);
  return box;
}

QLabel* colonLabel() {
  auto* label = new QLabel(":");
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The hour, minute and second wheels of a time reminder, 60 wide each.
QWidget* timeWheels(const std::shared_ptr<TimeReminder>& time) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto add = [&](int count, int start, std::function<void(int)> set, const char* name) {
    // Row number and value are the same here: 24 rows give hours 0 to 23, and minute 45 starts on
    // row 45.
    auto* wheel = new ReminderWheel(twoDigitRows(count), start, std::move(set));
    wheel->setObjectName(name);
    wheel->setFixedWidth(60);
    layout->addWidget(wheel);
  };
  layout->addStretch();
  // The setters hold their own shared_ptr copies, so the reminder lives as long as a wheel can
  // still call them. Interval reminders come through here too, with hour, minute and second giving
  // the length of the interval.
  add(24, time->hour, [time](int row) { time->hour = row; }, "hourWheel");
  layout->addWidget(colonLabel());
  add(60, time->minute, [time](int row) { time->minute = row; }, "minuteWheel");
  layout->addWidget(colonLabel());
  add(60, time->second, [time](int row) { time->second = row; }, "secondWheel");
  layout->addStretch();
  return row;
}

QLabel* caption(const QString& text) {
  auto* label = new QLabel(text);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

const std::vector<EventType>& selectableReminderEventTypes() {
  using E = EventType;
  // The order here is the order of the rows on the event wheel, and a chosen row is turned back
  // into a type by its index in this list.
  static const std::vector<EventType> types{
      E::Moonrise,          E::Moonset,          E::AstronomicalRise,  E::GrayRise,
      E::Sunrise,           E::GoldenSet,        E::Sunset,            E::BlueSet,
      E::AstronomicalSet,   E::MilkyWayCenterRise, E::MilkyWayArchAt10, E::MilkyWayArchAt20,
      E::MilkyWayArchAt30,  E::MilkyWayArchAt40, E::MilkyWayArchAt50,  E::MilkyWayAt60,
      E::MilkyWayAt70,      E::MilkyWayAt80,     E::MilkyWayVertical,  E::MilkyWayReverseAt80,
      E::MilkyWayReverseAt70, E::MilkyWayReverseAt60, E::MilkyWayReverseArchAt50, E::MilkyWayReverseArchAt40,
      E::MilkyWayReverseArchAt30, E::MilkyWayReverseArchAt20, E::MilkyWayReverseArchAt10, E::MilkyWayCenterSet};
  return types;
}

ReminderEditorPage::ReminderEditorPage(ReminderList& list, std::shared_ptr<Reminder> reminder, ReminderEditMode mode,
                                       const char* kindLabelKey, QWidget* parent)
    : QWidget(parent), list_(list), reminder_(std::move(reminder)), mode_(mode) {
  setObjectName("reminderEditorPage");
  auto* page = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  bar->addWidget(new common::RoundIconButton("chevron_left", [this] { close(false); }, {}, this));
  auto* title = new QLabel(common::viewMessage(
      this, "action_add_reminder", {{"kind", common::viewMessage(this, kindLabelKey).toStdString()}}));
  title->setObjectName("editorTitle");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);
  bar->addWidget(title, 1);
  // Balances the width of the back button on the left, so the title is centred on the page and not
  // just in the space left over.
  bar->addSpacing(common::RoundIconButton::kSize);
  page->addLayout(bar);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget;
  sections_ = new QVBoxLayout(body);
  scroll->setWidget(body);
  page->addWidget(scroll, 1);

  // Stands outside the scroll area, so it stays in view however long the sections grow.
  confirm_ = new QPushButton(platform::ui::materialIcon("add") + " " +
                             common::viewMessage(this, mode_ == ReminderEditMode::Add ? "action_add" : "action_done"));
  confirm_->setObjectName("confirmReminder");
  confirm_->setMinimumHeight(48);
  connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
  page->addWidget(confirm_);
  page->addSpacing(16);
}

void ReminderEditorPage::addSectionHeader(const char* key) {
  auto* header = new QLabel(common::viewMessage(this, key).toUpper());
  QFont font = header->font();
  font.setBold(true);
  scaleFont(font, 0.85);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
  header->setFont(font);
  sections_->addWidget(header);
}

void ReminderEditorPage::confirm() {
  if (!acceptsConfirm()) return;
  if (mode_ == ReminderEditMode::Add) {
    list_.add(reminder_);
    close(true);
    return;
  }
  // The controls have already changed the shared reminder, so only the listeners and the saved
  // copy need to catch up. Closing with false tells confirmReminderEditor that nothing was added,
  // and it does not touch the switch.
  list_.notifyChanged();
  saveRemindersIfLoaded();
  close(false);
}

void ReminderEditorPage::close(bool result) {
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this)) navigator->pop(result);
}

EventReminderEditorPage::EventReminderEditorPage(ReminderList& list, std::shared_ptr<EventReminder> reminder,
                                                 ReminderEditMode mode, QWidget* parent)
    : ReminderEditorPage(list, reminder, mode, "label_event_reminder", parent),
      eventTypes_(selectableReminderEventTypes()) {
  addSectionHeader("label_event");
  const ReminderTexts texts = reminderTextsOf(this);
  QStringList rows;
  // Stays -1 when the reminder's type is not among the selectable ones; otherwise it becomes the
  // index of its row, 6 for Sunset.
  int start = -1;
  for (std::size_t i = 0; i < eventTypes_.size(); ++i) {
    rows << QString::fromStdString(eventReminderName(texts, eventTypes_[i]));
    if (eventTypes_[i] == reminder->type) start = static_cast<int>(i);
  }
  // The callback owns copies of the reminder pointer and the type list, so it does not depend on
  // the page. at() throws for a row outside the list.
  auto* wheel = new ReminderWheel(rows, start, [reminder, types = eventTypes_](int row) {
    reminder->type = types.at(static_cast<std::size_t>(row));
  });
  wheel->setObjectName("eventWheel");
  sections()->addWidget(wheelBox(wheel));
  addSectionHeader("label_notify_me");
  sections()->addWidget(new HeadsUpEditor(reminder, this));
  sections()->addStretch();
}

TimeReminderEditorPage::TimeReminderEditorPage(ReminderList& list, std::shared_ptr<TimeReminder> reminder,
                                               ReminderEditMode mode, QWidget* parent)
    : ReminderEditorPage(list, reminder, mode, "label_time_reminder", parent), time_(reminder) {
  addSectionHeader("label_time");
  auto* wheels = new QWidget;
  auto* column = new QVBoxLayout(wheels);
  column->addWidget(caption(common::viewMessage(this, "text_interval_format")));
  column->addWidget(timeWheels(time_), 1);
  sections()->addWidget(wheelBox(wheels));

  addSectionHeader("text_date");
  // The row only reports taps; pickDate and clearDate change the reminder and then call showDate,
  // which needs date_ to be set by then.
  date_ = new ReminderDateRow([this] { pickDate(); }, [this] { clearDate(); }, this);
  sections()->addWidget(date_);
  showDate();

  addSectionHeader("label_notify_me");
  sections()->addWidget(new HeadsUpEditor(reminder, this));
  sections()->addStretch();
}

void TimeReminderEditorPage::showDate() {
  if (!time_->hasDate()) {
    date_->setDate(std::nullopt);
    return;
  }
  date_->setDate(base::DateTime::local(*time_->dateYear, *time_->dateMonth, *time_->dateDay));
}

void TimeReminderEditorPage::pickDate() {
  const QDate today = QDate::currentDate();
  // A stored day is preselected only when it is valid and not past: with today the 10th, a stored
  // 5th opens on the 10th and a stored 12th on the 12th.
  QDate initial = today;
  if (time_->hasDate()) {
    const QDate stored(*time_->dateYear, *time_->dateMonth, *time_->dateDay);
    if (stored.isValid() && stored >= today) initial = stored;
  }
  // The coroutine takes everything as parameters because these are copied into its frame. Captures
  // would live in the lambda object, which is gone once pickDate returns, while the dialog may
  // still be open.
  auto picking = [](QPointer<TimeReminderEditorPage> page, QDate initial, QDate first) -> QCoro::Task<> {
    const std::optional<QDate> picked = co_await common::showDatePickerDialog(page, initial, first, first.addDays(366));
    // The dialog can end without a choice, and the page can be destroyed while it is open; in both
    // cases the reminder keeps its date.
    if (!picked || page.isNull()) co_return;
    page->time_->dateYear = picked->year();
    page->time_->dateMonth = picked->month();
    page->time_->dateDay = picked->day();
    page->showDate();
  };
  platform::runDetached(picking(QPointer(this), initial, today));
}

void TimeReminderEditorPage::clearDate() {
  // The three parts are cleared together, just as pickDate sets them together, so no partial date
  // is left.
  time_->dateYear.reset();
  time_->dateMonth.reset();
  time_->dateDay.reset();
  showDate();
}

IntervalReminderEditorPage::IntervalReminderEditorPage(ReminderList& list, std::shared_ptr<IntervalReminder> reminder,
                                                       ReminderEditMode mode, QWidget* parent)
    : ReminderEditorPage(list, reminder, mode, "label_interval_reminder", parent), interval_(reminder) {
  auto* name = new QLineEdit(QString::fromStdString(reminder->note));
  name->setObjectName("reminderName");
  name->setPlaceholderText(common::viewMessage(this, "text_name"));
  name->setClearButtonEnabled(true);
  connect(name, &QLineEdit::textChanged, this, [reminder](const QString& text) { reminder->note = text.toStdString(); });
  sections()->addWidget(name);

  auto* captions = new QGridLayout;
  captions->addWidget(caption(common::viewMessage(this, "text_interval")), 0, 0);
  captions->addWidget(caption(common::viewMessage(this, "label_repeat_count")), 0, 1);
  captions->addWidget(caption(common::viewMessage(this, "text_interval_format")), 1, 0);
  captions->addWidget(caption(common::viewMessage(this, "text_count")), 1, 1);
  // The 5 to 2 stretch matches that of the wheel row below, so the captions line up with their
  // wheels.
  captions->setColumnStretch(0, 5);
  captions->setColumnStretch(1, 2);
  sections()->addLayout(captions);

  auto* wheels = new QWidget;
  auto* row = new QHBoxLayout(wheels);
  row->addWidget(timeWheels(reminder), 5);
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::VLine);
  row->addWidget(divider);
  // Row 0 stands for a count of 1, hence the shift both ways: count 10 starts on row 9, and row 9
  // writes 10. The clamp keeps the start within the 99 rows, so a count of 0 starts on row 0 and
  // 150 on row 98.
  auto* count = new ReminderWheel(twoDigitRows(99, true), std::clamp(reminder->count, 1, 99) - 1,
                                  [reminder](int row) { reminder->count = row + 1; });
  count->setObjectName("countWheel");
  row->addWidget(count, 2);
  sections()->addWidget(wheelBox(wheels));
  sections()->addStretch();
}

bool IntervalReminderEditorPage::acceptsConfirm() {
  // The day counts too, although this page has no wheel for it. When the length is too short, the
  // message appears and false stops confirm() before anything is added or saved, leaving the page
  // open.
  if (reminderOffsetIsLongEnough(interval_->day, interval_->hour, interval_->minute, interval_->second)) return true;
  common::showSnackMessage(this, common::viewMessage(this, "message_interval_reminder_minimum"));
  return false;
}

}  // namespace orvane::user_data
