/*
 * Asks for the lead times of a shot reminder, in minutes before the start. askShotReminderLeads
 * shows the picker, which closes its route with an array of minutes on confirm and with null on
 * cancel. An empty array is thus a real answer, distinct from cancelling, and the picker allows it
 * only when a reminder already exists. Choices and checkboxes are two lists matched by index.
 */
#include "home/shot_calendar/ui/shot_reminder_lead_picker.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "common/l10n/view_message.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

// Both kinds share the accent border; filled decides whether the accent colours the background or
// the text.
QPushButton* sheetButton(const QString& text, bool filled, QWidget* parent) {
  const auto& colors = platform::ui::Theme::of(parent).colors();
  auto* view = new QPushButton(text, parent);
  view->setCursor(Qt::PointingHandCursor);
  view->setFont(platform::ui::Theme::of(parent).font(1.0, 600));
  view->setStyleSheet(
      QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:10px;padding:9px 16px;}"
                     "QPushButton:disabled{background:transparent;color:%4;border-color:%4;}")
          .arg((filled ? colors.accent : QColor(Qt::transparent)).name(QColor::HexArgb),
               (filled ? colors.accentInk : colors.accent).name(QColor::HexArgb), colors.accent.name(QColor::HexArgb),
               colors.dimText.name(QColor::HexArgb)));
  return view;
}

}  // namespace

// Minutes from longest to shortest: 10080 is seven days, 1440 is one day and 0 is the start
// itself.
const std::vector<int>& standardShotReminderLeads() {
  static const std::vector<int> leads{10080, 2880, 1440, 480, 240, 120, 60, 30, 20, 10, 5, 2, 1, 0};
  return leads;
}

// Uses the largest unit that divides evenly: 2880 reads as 2 days, 1500 as 25 hours and 90 as 90
// minutes.
QString shotReminderLeadLabel(const QObject* context, int minutes) {
  // Must come first, because 0 also divides evenly by 1440 and would read as 0 days.
  if (minutes <= 0) return common::viewMessage(context, "sky_reminder_lead_at_start");
  if (minutes % 1440 == 0) {
    return common::viewMessage(context, "sky_reminder_lead_days", {{"count", std::int64_t{minutes / 1440}}});
  }
  if (minutes % 60 == 0) {
    return common::viewMessage(context, "sky_reminder_lead_hours", {{"count", std::int64_t{minutes / 60}}});
  }
  return common::viewMessage(context, "sky_reminder_lead_minutes", {{"count", std::int64_t{minutes}}});
}

ShotReminderLeadPicker::ShotReminderLeadPicker(const QWidget* messagesFrom, bool hasExistingReminder,
                                               const std::vector<int>& selected, QWidget* parent)
    : QWidget(parent), hasExisting_(hasExistingReminder) {
  setObjectName(QStringLiteral("shotReminderLeadPicker"));
  choices_ = standardShotReminderLeads();
  for (const int minutes : selected) {
    // A selected lead outside the standard ones, such as 45, gets its own row. Without it the lead
    // could not be shown ticked and would be lost on confirming. Repeated values are added once.
    if (std::find(choices_.begin(), choices_.end(), minutes) == choices_.end()) choices_.push_back(minutes);
  }
  // Puts added leads in their place, so 45 lands between 60 and 30. The boxes are made after this,
  // because their order must match.
  std::sort(choices_.begin(), choices_.end(), std::greater<>());

  const auto& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 24);
  column->setSpacing(10);
  auto* title = new QLabel(common::viewMessage(messagesFrom, "sky_reminder_advance"), this);
  title->setObjectName(QStringLiteral("title"));
  title->setFont(theme.font(1.2, 600));
  column->addWidget(title);

  auto* list = new QWidget(this);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  for (const int minutes : choices_) {
    auto* box = new QCheckBox(shotReminderLeadLabel(messagesFrom, minutes), list);
    box->setFont(theme.font(1.0, 400));
    // Ticked before the signal is connected, since updateConfirm uses the confirm button, which is
    // made further down.
    box->setChecked(std::find(selected.begin(), selected.end(), minutes) != selected.end());
    connect(box, &QCheckBox::toggled, this, [this] { updateConfirm(); });
    rows->addWidget(box);
    boxes_.push_back(box);
  }
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the list follow the width of the scroll area, as sideways scrolling is turned off.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  cancel_ = sheetButton(common::viewMessage(messagesFrom, "action_cancel"), false, this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  confirm_ = sheetButton(common::viewMessage(messagesFrom, "action_done"), true, this);
  confirm_->setObjectName(QStringLiteral("confirm"));
  buttons->addWidget(cancel_, 1);
  buttons->addWidget(confirm_, 1);
  column->addLayout(buttons);
  // Null marks a cancelled sheet; askShotReminderLeads turns it into no answer.
  connect(cancel_, &QPushButton::clicked, this, [this] { close(nullptr); });
  connect(confirm_, &QPushButton::clicked, this, [this] { close(nlohmann::json(selectedMinutes())); });
  // Sets the first state of the button, once the boxes and the button exist.
  updateConfirm();
}

// The result follows choices_ from longest to shortest, whatever the order of ticking: ticking 10
// and then 60 gives 60, 10.
std::vector<int> ShotReminderLeadPicker::selectedMinutes() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    if (boxes_[i]->isChecked()) out.push_back(choices_[i]);
  }
  return out;
}

// The position in choices_ is also the position in boxes_; a lead that is not offered gives null.
QCheckBox* ShotReminderLeadPicker::choiceBox(int minutes) const {
  const auto found = std::find(choices_.begin(), choices_.end(), minutes);
  return found == choices_.end() ? nullptr : boxes_[static_cast<std::size_t>(found - choices_.begin())];
}

// Confirming with nothing ticked is allowed only for an existing reminder, where it stands for
// removing it.
void ShotReminderLeadPicker::updateConfirm() { confirm_->setEnabled(hasExisting_ || !selectedMinutes().empty()); }

void ShotReminderLeadPicker::close(nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(this);
  // Without an active route the result is dropped and nothing closes.
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

QCoro::Task<std::optional<std::vector<int>>> askShotReminderLeads(const QWidget* context, bool hasExistingReminder,
                                                                  std::vector<int> minutes,
                                                                  ShotReminderLeadChooser leadChooser) {
  // The minutes are copied into the builder, while the context is held as a plain pointer and must
  // still be valid when the builder runs.
  common::SheetBuilder builder = [context, hasExistingReminder, minutes] {
    return new ShotReminderLeadPicker(context, hasExistingReminder, minutes);
  };
  QCoro::Task<nlohmann::json> showing =
      leadChooser ? leadChooser(std::move(builder)) : common::showAppBottomSheet(context, std::move(builder));
  const nlohmann::json answer = co_await showing;
  // Only an array counts as a confirmed choice, and an empty one is passed on as such.
  if (!answer.is_array()) co_return std::nullopt;
  std::vector<int> chosen;
  for (const nlohmann::json& value : answer) {
    // Elements that are not integers are left out, which matters for a custom chooser's answer.
    if (value.is_number_integer()) chosen.push_back(value.get<int>());
  }
  co_return chosen;
}

}  // namespace orvane::home
