/*
 * Draws the reminders page and starts creating, editing, switching and deleting from it. Clicks go
 * to the editor flow's functions, and changes come back through two listeners: the panel's on the
 * list, which remakes the whole body, and each row's on its own reminder, which refreshes that row
 * alone. The empty page and the add sheet are drawn from one table of kinds, and both end in
 * openNewReminder. The panel's build must run before rebuild has any effect, since it creates the
 * layout that rebuild fills.
 */
#include "user_data/reminders/ui/reminder_list_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "user_data/reminders/ui/scaled_font.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/reminders/reminder_scheduling.h"
#include "user_data/reminders/reminder_texts.h"
#include "user_data/reminders/ui/reminder_editor_flow.h"

namespace orvane::user_data {
namespace {

// The texts are message keys, looked up when a card is drawn, so the table can be constant. The
// empty page shows cardTitle and the add sheet sheetTitle, both over the same explanation; the two
// titles also end the buttons' object names, so a changed key renames the widget too.
struct KindCard {
  ReminderChoice choice;
  const char* icon;
  const char* cardTitle;
  const char* sheetTitle;
  const char* explanation;
};

// The order here is the order on screen in both places. The editor is picked by the choice field
// and not by the position, so entries can be moved freely.
constexpr KindCard kKinds[] = {
    {ReminderChoice::event, "wb_sunny_outlined", "label_event", "label_event_reminder", "message_about_reminder_event"},
    {ReminderChoice::time, "timer_outlined", "label_time", "label_time_reminder", "message_about_reminder_time"},
    {ReminderChoice::interval, "repeat", "text_interval", "label_interval_reminder", "message_about_reminder_interval"},
};

// The glyph is drawn at half the box's side: a box of 42 gets an icon font of size 21.
QLabel* iconBox(const char* icon, int size) {
  auto* box = new QLabel(platform::ui::materialIcon(icon));
  box->setFont(platform::ui::materialIconFont(size * 0.5));
  box->setAlignment(Qt::AlignCenter);
  box->setFixedSize(size, size);
  box->setStyleSheet("border-radius: 10px; background: rgba(127,127,127,40);");
  return box;
}

QLabel* scaledLabel(const QString& text, double scale, int weight, bool wrap = true) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  scaleFont(font, scale);
  font.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(font);
  label->setWordWrap(wrap);
  return label;
}

// A tappable card; a horizontal drag reveals its delete action.
class ReminderRow : public QWidget {
 public:
  ReminderRow(ReminderList& list, std::shared_ptr<Reminder> reminder, QWidget* parent)
      : QWidget(parent), list_(list), reminder_(std::move(reminder)) {
    setObjectName("reminderRow");
    // A QWidget subclass paints a style sheet background only with this attribute. The selector in
    // the sheet names the row, which keeps the radius and fill from spreading to the labels and
    // buttons inside it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#reminderRow { border-radius: 14px; background: rgba(127,127,127,30); }");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    bell_ = iconBox("notifications_none", 42);
    row->addWidget(bell_);
    auto* column = new QVBoxLayout;
    title_ = scaledLabel({}, 1.3, QFont::DemiBold);
    title_->setObjectName("reminderTitle");
    description_ = scaledLabel({}, 1, QFont::Normal);
    description_->setObjectName("reminderDescription");
    column->addWidget(title_);
    column->addWidget(description_);
    row->addLayout(column, 1);
    switch_ = new QCheckBox;
    switch_->setObjectName("reminderSwitch");
    // Listens to clicked, which only the user's action emits. The setChecked call in refresh
    // therefore never comes back here, and a refreshed row cannot apply its switch again.
    connect(switch_, &QCheckBox::clicked, this, [this](bool on) {
      platform::runDetached(applyReminderSwitch(reminder_, this, on));
    });
    row->addWidget(switch_);
    delete_ = new QPushButton(platform::ui::materialIcon("delete") + " " + common::viewMessage(this, "action_delete"));
    delete_->setObjectName("deleteReminder");
    delete_->setStyleSheet("background: #d32f2f; color: white;");
    delete_->hide();
    connect(delete_, &QPushButton::clicked, this, [this] { removeReminder(this, list_, reminder_); });
    row->addWidget(delete_);
    // Comes after the widgets are made, because refresh writes to the bell, both labels and the
    // switch.
    listening_ = reminder_->addListener([this] { refresh(); });
    refresh();
  }

  // Reads everything anew from the reminder and the theme, so it can run any number of times. It
  // leaves the delete button as it is: a revealed one stays revealed.
  void refresh() {
    const ReminderTexts texts = reminderTextsOf(this);
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    bell_->setText(platform::ui::materialIcon(reminder_->enabled ? "notifications_none" : "notifications_off"));
    title_->setText(QString::fromStdString(reminderTitle(texts, *reminder_)));
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, reminder_->enabled ? colors.accent : colors.dimText);
    title_->setPalette(palette);
    const std::string description = reminderDescription(texts, *reminder_);
    description_->setText(QString::fromStdString(description));
    // An empty description is hidden, so the title does not keep a blank line under it.
    description_->setVisible(!description.empty());
    switch_->setChecked(reminder_->enabled);
  }

  void revealDelete(bool shown) { delete_->setVisible(shown); }

 protected:
  void mousePressEvent(QMouseEvent* event) override { pressX_ = event->position().x(); }
  // Tells a swipe from a tap by the horizontal distance between press and release. From x 200 to
  // 150 is -50, which shows the delete button; from 150 to 200 is +50, which hides it again. A
  // move of 40 or less either way counts as a tap and opens the editor. Vertical movement is not
  // looked at.
  void mouseReleaseEvent(QMouseEvent* event) override {
    const double moved = event->position().x() - pressX_;
    if (std::abs(moved) > 40) {
      revealDelete(moved < 0);
      return;
    }
    platform::runDetached(openReminderEditor(this, list_, reminder_));
  }

 private:
  ReminderList& list_;
  // Shared ownership keeps the reminder alive for as long as the row exists, even if the list has
  // already dropped it.
  std::shared_ptr<Reminder> reminder_;
  QLabel* bell_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* description_ = nullptr;
  QCheckBox* switch_ = nullptr;
  QPushButton* delete_ = nullptr;
  double pressX_ = 0;
  platform::ListenerHandle listening_;
};

QWidget* kindCard(QWidget* context, const KindCard& kind, std::function<void()> onTap) {
  auto* card = new QPushButton;
  card->setObjectName(QString("kindCard_") + kind.cardTitle);
  card->setFlat(true);
  auto* row = new QHBoxLayout(card);
  row->addWidget(iconBox(kind.icon, 44));
  auto* column = new QVBoxLayout;
  column->addWidget(scaledLabel(common::viewMessage(context, kind.cardTitle), 1, QFont::Bold));
  column->addWidget(scaledLabel(common::viewMessage(context, kind.explanation), 1, QFont::Normal));
  row->addLayout(column, 1);
  // A QPushButton takes its size hint from its own text and icon, not from a layout placed inside
  // it, so without a minimum height the card would be too flat for its labels.
  card->setMinimumHeight(104);
  QObject::connect(card, &QPushButton::clicked, card, std::move(onTap));
  return card;
}

}  // namespace

// Starts the editor without waiting for it: the function returns while the editor may still be
// open. An event reminder starts with no preset value.
void openNewReminder(QWidget* context, ReminderList& list, ReminderChoice choice) {
  switch (choice) {
    case ReminderChoice::event: platform::runDetached(openEventReminderEditor(context, list, std::nullopt)); break;
    case ReminderChoice::time: platform::runDetached(openTimeReminderEditor(context, list)); break;
    case ReminderChoice::interval:
      platform::runDetached(openIntervalReminderEditor(context, list, base::Duration::minutes(10)));
      break;
  }
}

ReminderListPanel::ReminderListPanel(ReminderList& list, std::function<void()> back, QWidget* parent)
    : QWidget(parent), list_(list), back_(std::move(back)) {
  setObjectName("reminderListPanel");
  // The texts come from the messages above the page, so it is built once it is placed.
  if (common::LocalizationScope::nearest(this) != nullptr) build();
}

// Catches the case where the constructor found no messages above the panel. A null body_ means not
// built yet, so later shows leave the content alone.
void ReminderListPanel::showEvent(QShowEvent* event) {
  if (body_ == nullptr) build();
  QWidget::showEvent(event);
}

// Must run once per panel, as it installs the panel's layout and registers the list listener.
// body_ is set before the listener is added, and the closing rebuild fills the page for the first
// time.
void ReminderListPanel::build() {
  auto* outer = new QHBoxLayout(this);
  auto* page = new QWidget;
  page->setMaximumWidth(760);
  outer->addWidget(page);
  auto* column = new QVBoxLayout(page);
  auto* header = new QHBoxLayout;
  header->addWidget(new common::RoundIconButton(
      "chevron_left",
      [this] {
        // A given callback replaces the default pop completely, which lets a host close something
        // other than the navigator directly around the panel.
        if (back_) {
          back_();
        } else if (auto* navigator = platform::ui::Navigator::of(this)) {
          navigator->pop();
        }
      },
      {}, this));
  auto* title = scaledLabel(common::viewMessage(this, "title_reminders"), 1.3, QFont::DemiBold, false);
  title->setAlignment(Qt::AlignCenter);
  header->addWidget(title, 1);
  // The reset button is HarmonyOS's; its place stays empty here.
  header->addSpacing(common::RoundIconButton::kSize);
  auto* add = new common::RoundIconButton("add", [this] { openAddReminderSheet(); },
                                          {.tooltip = common::viewMessage(this, "action_add_a_reminder")}, this);
  add->setObjectName("addReminder");
  header->addWidget(add);
  column->addLayout(header);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget;
  body_ = new QVBoxLayout(body);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);
  listening_ = list_.addListener([this] { rebuild(); });
  rebuild();
}

// Empties the body and fills it from the list's present state, so nothing is carried over between
// calls, including a revealed delete button. A call before build does nothing.
void ReminderListPanel::rebuild() {
  if (body_ == nullptr) return;
  // takeAt hands over the layout item but not its widget, so each is disposed of separately;
  // spacings and the stretch have no widget. The widgets go through deleteLater because a rebuild
  // may be set off from a click inside a row, whose handler must still be able to return.
  while (QLayoutItem* item = body_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  if (list_.reminders().empty()) {
    auto* overview = scaledLabel(common::viewMessage(this, "message_about_reminder_overview"), 1.15, QFont::Normal);
    overview->setObjectName("reminderOverview");
    body_->addWidget(overview);
    for (const KindCard& kind : kKinds) {
      body_->addWidget(kindCard(this, kind, [this, choice = kind.choice] { openNewReminder(this, list_, choice); }));
    }
  } else {
    auto* section = scaledLabel(common::viewMessage(this, "label_active").toUpper(), 0.85, QFont::Bold, false);
    section->setObjectName("activeSection");
    QFont font = section->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    section->setFont(font);
    body_->addWidget(section);
    for (const std::shared_ptr<Reminder>& reminder : list_.reminders()) {
      body_->addWidget(new ReminderRow(list_, reminder, this));
      body_->addSpacing(12);
    }
  }
  // Takes the spare height, so a short list stays at the top. It is removed with the other items
  // on the next rebuild.
  body_->addStretch();
}

void ReminderListPanel::openAddReminderSheet() {
  // The lambda captures nothing and takes the panel as a parameter: parameters are copied into the
  // coroutine's frame, while the lambda object itself is gone once this function returns. The
  // QPointer turns null if the panel is destroyed while the sheet is open.
  auto showing = [](QPointer<ReminderListPanel> panel) -> QCoro::Task<> {
    common::AppModalSheetOptions options;
    // An alpha of 138 out of 255 dims the page behind by about 54 percent.
    options.barrierColor = QColor(0, 0, 0, 138);
    options.background = Qt::transparent;
    options.shape = platform::ui::CornerRadii{28, 28, 0, 0};
    if (panel->window() != nullptr) options.maxHeight = static_cast<int>(panel->window()->height() * 0.82);
    const nlohmann::json picked = co_await common::showAppModalSheet(
        [context = panel.data()] {
          auto* sheet = new QWidget;
          sheet->setObjectName("addReminderSheet");
          sheet->setAttribute(Qt::WA_StyledBackground);
          // The route is transparent; the sheet draws its own rounded surface.
          sheet->setStyleSheet(QString("#addReminderSheet { background: %1; border-top-left-radius: 28px; "
                                       "border-top-right-radius: 28px; }")
                                   .arg(platform::ui::Theme::of(context).colors().surface.name()));
          auto* column = new QVBoxLayout(sheet);
          auto* handle = new QWidget;
          handle->setFixedSize(38, 5);
          handle->setStyleSheet("background: rgba(127,127,127,120); border-radius: 2px;");
          column->addWidget(handle, 0, Qt::AlignHCenter);
          auto* title = scaledLabel(common::viewMessage(context, "action_add_a_reminder").toUpper(), 0.85, QFont::Bold);
          column->addWidget(title);
          for (const KindCard& kind : kKinds) {
            auto* choice = new QPushButton;
            choice->setObjectName(QString("addChoice_") + kind.sheetTitle);
            choice->setFlat(true);
            choice->setMinimumHeight(96);
            auto* row = new QHBoxLayout(choice);
            row->addWidget(iconBox(kind.icon, 48));
            auto* texts = new QVBoxLayout;
            texts->addWidget(scaledLabel(common::viewMessage(context, kind.sheetTitle), 1, QFont::DemiBold));
            texts->addWidget(scaledLabel(common::viewMessage(context, kind.explanation), 1, QFont::Normal));
            row->addLayout(texts, 1);
            auto* chevron = new QLabel(platform::ui::materialIcon("chevron_right"));
            chevron->setFont(platform::ui::materialIconFont(20));
            row->addWidget(chevron);
            // The choice travels as the route's result in the form of its enum number: tapping the
            // time entry pops with 1. Cancel pops without a value.
            QObject::connect(choice, &QPushButton::clicked, sheet, [sheet, index = static_cast<int>(kind.choice)] {
              if (auto* navigator = platform::ui::Navigator::of(sheet)) navigator->pop(index);
            });
            column->addWidget(choice);
          }
          auto* cancel = new QPushButton(common::viewMessage(context, "action_cancel"));
          cancel->setObjectName("cancelAddReminder");
          cancel->setMinimumHeight(52);
          QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] {
            if (auto* navigator = platform::ui::Navigator::of(sheet)) navigator->pop();
          });
          column->addWidget(cancel);
          return sheet;
        },
        panel, std::move(options));
    // A result that is not an integer means nothing was chosen, and a null panel leaves no context
    // to open an editor from. The number 1 becomes ReminderChoice::time again, so both ends rely
    // on the same enum order.
    if (panel.isNull() || !picked.is_number_integer()) co_return;
    openNewReminder(panel, panel->list(), static_cast<ReminderChoice>(picked.get<int>()));
  };
  platform::runDetached(showing(QPointer(this)));
}

}  // namespace orvane::user_data
