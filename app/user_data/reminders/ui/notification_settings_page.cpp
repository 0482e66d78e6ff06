/*
 * Shows the notification settings as cards of rows, with a bell switch and for some a value
 * button, and carries out what the user changes. The page is built once; after that, rebuild
 * redraws the whole body from the settings when they or the plan notice status notify, or when the
 * page's own flags change. Bells run through toggle and runToggle, values through editLead and
 * editSummaryTime, and writes to the settings end in save, which then runs the rescheduling hook.
 * These coroutines can outlive the page, so they check a QPointer after waiting before they touch
 * it.
 */
#include "user_data/reminders/ui/notification_settings_page.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/theme_platform.h"
#include "common/widgets/cards/feature_testing_notice.h"
#include "common/widgets/dialogs/time_of_day_picker.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/core/async.h"
#include "user_data/reminders/ui/scaled_font.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/reminders/notification_permission.h"
#include "user_data/reminders/notification_settings.h"
#include "user_data/reminders/plan_notice_service.h"
#include "user_data/reminders/ports.h"
#include "user_data/reminders/ui/notification_check_panel.h"

namespace orvane::user_data {
namespace {

using K = NotificationKind;

QString message(const QObject* context, std::string_view key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(context, key, arguments);
}

// Null while the port is not filled, so callers test the pointer first. The functions inside the
// port can be empty too and need a test of their own.
const NotificationFeedbackPort* feedback() {
  return notificationFeedbackPort.filled() ? &notificationFeedbackPort.get() : nullptr;
}

QString leadValueText(const QObject* context, int minutes) {
  // Whole hours are shown as hours, the rest in minutes: 120 gives a count of 2 hours, while 90
  // stays 90 minutes.
  if (minutes % 60 == 0) return message(context, "sky_reminder_hours", {{"count", std::int64_t{minutes / 60}}});
  return message(context, "sky_reminder_minutes", {{"count", std::int64_t{minutes}}});
}

QString minuteOfDayText(const QWidget* context, int minuteOfDay) {
  const base::DateTime today = base::DateTime::now();
  // Today's date only carries the time. 1290 minutes split into 1290 / 60 = 21 and 1290 % 60 = 30,
  // which is 21:30.
  const base::DateTime at = base::DateTime::local(today.year(), today.month(), today.day(), minuteOfDay / 60,
                                                  minuteOfDay % 60);
  return QString::fromStdString(common::formatClockTime(common::formatContextOf(context), at));
}

QString weekdayName(const QWidget* context, int day) {
  // QLocale counts days from 1 for Monday to 7 for Sunday, so the stored day must use the same
  // numbering.
  const QLocale locale(QString::fromStdString(common::formatContextOf(context).localeName));
  return locale.dayName(day, QLocale::LongFormat);
}

QWidget* sectionCard(const QString& title, const std::vector<QWidget*>& rows) {
  auto* card = new QWidget;
  card->setObjectName("notificationSection");
  card->setAttribute(Qt::WA_StyledBackground);
  card->setStyleSheet("#notificationSection { border-radius: 14px; background: rgba(127,127,127,30); }");
  auto* column = new QVBoxLayout(card);
  auto* heading = new QLabel(title);
  QFont font = heading->font();
  font.setBold(true);
  scaleFont(font, 0.9);
  heading->setFont(font);
  column->addWidget(heading);
  // The divider comes before its row, so the first one separates the heading from the rows. Adding
  // the rows to the card's layout hands their ownership to the card.
  for (QWidget* row : rows) {
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addWidget(row);
  }
  return card;
}

}  // namespace

QString planNoticeStatusText(const QWidget* context) {
  const NotificationSettings& settings = NotificationSettings::instance();
  // With all three plan kinds off there is nothing to report, and the status line stays empty.
  if (!settings.isNotificationKindEnabled(K::upcomingPlan) && !settings.isNotificationKindEnabled(K::tomorrowPlans) &&
      !settings.isNotificationKindEnabled(K::nextWeekPlans)) {
    return {};
  }
  const PlanNoticeStatus& status = planNoticeStatus().value();
  // The order is a priority, as only the first state that holds is shown: a failure hides a
  // missing permission, which in turn hides an update under way. The counts appear when none of
  // them holds.
  if (status.failed) return message(context, "pnotice_schedule_failed");
  if (status.blocked) return message(context, "pnotice_permission_needed");
  if (status.updating) return message(context, "pnotice_scheduling");
  QString text = message(context, "pnotice_scheduled",
                         {{"scheduled", std::int64_t{status.scheduled}}, {"deferred", std::int64_t{status.leftOver}}});
  text += " " + message(context, "pnotice_window");
  if (!status.preciseTimingAllowed) text += " " + message(context, "pnotice_inexact");
  return text;
}

NotificationSettingsPage::NotificationSettingsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("notificationSettingsPage");
  // The texts come from the messages above the page, so it is built once it is placed.
  if (common::LocalizationScope::nearest(this) != nullptr) build();
}

void NotificationSettingsPage::showEvent(QShowEvent* event) {
  // body_ is set by build, so null means the page has not been built yet. Without the test, each
  // later show would add the listeners and contents again.
  if (body_ == nullptr) build();
  QWidget::showEvent(event);
}

void NotificationSettingsPage::build() {
  auto* page = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* back = new QToolButton;
  back->setText(platform::ui::materialIcon("chevron_left"));
  back->setFont(platform::ui::materialIconFont(22));
  back->setAutoRaise(true);
  connect(back, &QToolButton::clicked, this, [this] {
    if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  bar->addWidget(back);
  auto* title = new QLabel(message(this, "nset_title"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  bar->addWidget(title, 1);
  page->addLayout(bar);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget;
  // Points at the layout inside the scroll area, which rebuild empties and refills; the bar above
  // it is made once and stays.
  body_ = new QVBoxLayout(body);
  scroll->setWidget(body);
  page->addWidget(scroll, 1);
  // load does not rebuild when it succeeds, so the rows replace the progress bar through a
  // notification or a later rebuild. The listeners are therefore in place before loading starts.
  listening_ = NotificationSettings::instance().addListener([this] { rebuild(); });
  statusListening_ = planNoticeStatus().addListener([this] { rebuild(); });
  rebuild();
  platform::runDetached(load());
}

QCoro::Task<> NotificationSettingsPage::load() {
  const QPointer<NotificationSettingsPage> self(this);
  try {
    QCoro::Task<> loading = NotificationSettings::instance().ensureNotificationSettingsLoaded();
    co_await loading;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[notifications] the settings did not load: ") + error.what());
    // The error is logged in either case, but the members below may only be touched while the page
    // exists.
    if (self.isNull()) co_return;
    // While this is set, rebuild shows the failure text alone, whatever the settings hold.
    loadFailed_ = true;
    rebuild();
  }
}

bool NotificationSettingsPage::rowOn(NotificationKind kind) const {
  // These two kinds are kept behind the feedback port and not in NotificationSettings. Without a
  // port, or without its query function, they read as off.
  if (kind == K::feedbackReply || kind == K::followedDiscussion) {
    const NotificationFeedbackPort* port = feedback();
    return port != nullptr && port->feedbackReplyEnabled && port->feedbackReplyEnabled(kind);
  }
  return NotificationSettings::instance().isNotificationKindEnabled(kind);
}

QWidget* NotificationSettingsPage::row(NotificationKind kind, QString value, std::function<void()> onValue) {
  const std::string name(notificationKindName(kind));
  const bool on = rowOn(kind);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  auto* box = new QWidget;
  box->setObjectName(QString::fromStdString("row-" + name));
  box->setAccessibleName(message(this, notificationKindLabelKey(kind)));
  box->setAccessibleDescription(on ? "on" : "off");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 4, 0, 4);
  auto* line = new QHBoxLayout;
  line->addWidget(new QLabel(message(this, notificationKindLabelKey(kind))), 1);
  // An empty value means the row has no value button, and onValue is then dropped unused.
  if (!value.isEmpty()) {
    auto* chip = new QPushButton(value);
    chip->setObjectName(QString::fromStdString("value-" + name));
    chip->setFlat(true);
    chip->setStyleSheet(QString("color: %1;").arg(colors.accent.name()));
    chip->setEnabled(!busy());
    connect(chip, &QPushButton::clicked, this, std::move(onValue));
    line->addWidget(chip);
  }
  auto* bell = new QToolButton;
  bell->setObjectName(QString::fromStdString("bell-" + name));
  bell->setAutoRaise(true);
  bell->setFont(platform::ui::materialIconFont(22));
  bell->setText(platform::ui::materialIcon(on ? "notifications_active" : "notifications_none"));
  bell->setStyleSheet(QString("color: %1;").arg((on ? colors.statusCaution : colors.dimText).name()));
  bell->setToolTip(message(this, on ? "nset_disable" : "nset_enable"));
  bell->setCheckable(true);
  bell->setChecked(on);
  bell->setEnabled(!busy());
  connect(bell, &QToolButton::clicked, this, [this, kind] { toggle(kind); });
  line->addWidget(bell);
  column->addLayout(line);
  // toggle adds the kind before the switch has succeeded, so the row must also be on before its
  // hint is shown.
  if (hinted_.contains(kind) && on) {
    auto* hint = new QLabel(message(this, notificationKindHintKey(kind)));
    hint->setObjectName(QString::fromStdString("hint-" + name));
    hint->setWordWrap(true);
    column->addWidget(hint);
  }
  return box;
}

void NotificationSettingsPage::rebuild() {
  // The layout exists only after build, so an earlier call has nothing to fill.
  if (body_ == nullptr) return;
  while (QLayoutItem* item = body_->takeAt(0)) {
    // A rebuild can be started by the click of a bell that is itself being removed here, so its
    // widget must survive until control is back in the event loop.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  const NotificationSettings& settings = NotificationSettings::instance();
  // The failure is tested first because settings that failed to load may also report that they are
  // not loaded, and the progress bar would then hide the error.
  if (loadFailed_) {
    auto* failed = new QLabel(message(this, "nset_save_failed"));
    failed->setObjectName("notificationSettingsFailed");
    failed->setWordWrap(true);
    failed->setAlignment(Qt::AlignCenter);
    body_->addWidget(failed, 1);
    return;
  }
  if (!settings.loaded()) {
    auto* progress = new QProgressBar;
    // Equal limits of 0 make QProgressBar show activity without a percentage.
    progress->setRange(0, 0);
    body_->addWidget(progress, 1, Qt::AlignCenter);
    return;
  }
  body_->addWidget(new common::FeatureTestingNotice(message(this, "nset_testing_feature_name"), body_->parentWidget()));
  auto* status = new QLabel(planNoticeStatusText(this));
  status->setObjectName("planNoticeStatus");
  status->setWordWrap(true);
  // The panel takes over the status label as its child and decides when it is visible.
  body_->addWidget(new NotificationCheckPanel(status, body_->parentWidget()));

  const int lead = settings.planNoticeLeadMinutes();
  const int nextWeekDay = settings.nextWeekSummaryDay();
  // The plan rows are the ones with a value and an editor; the rows further down pass empty ones
  // and show just the bell.
  body_->addWidget(sectionCard(
      message(this, "nset_plans"),
      {row(K::upcomingPlan, leadValueText(this, lead), [this] { editLead(); }),
       row(K::tomorrowPlans, minuteOfDayText(this, settings.planSummaryTime(K::tomorrowPlans)),
           [this] { editSummaryTime(K::tomorrowPlans); }),
       row(K::nextWeekPlans,
           message(this, "nset_weekday_time",
                   {{"day", weekdayName(this, nextWeekDay).toStdString()},
                    {"time", minuteOfDayText(this, settings.planSummaryTime(K::nextWeekPlans)).toStdString()}}),
           [this] { editSummaryTime(K::nextWeekPlans); })}));

  auto* submissions = new QPushButton(message(this, "mreview_my_submissions") + "  " +
                                      platform::ui::materialIcon("chevron_right"));
  submissions->setObjectName("mySubmittedModels");
  submissions->setFlat(true);
  connect(submissions, &QPushButton::clicked, this, [this] {
    const NotificationFeedbackPort* port = feedback();
    // The port may be filled without offering this page, in which case the user gets the same
    // message as with no port at all.
    if (port != nullptr && port->openSubmittedModels) {
      port->openSubmittedModels(this);
    } else {
      platform::logLine("[notifications] the submitted models page is not available");
      common::showSnackMessage(this, message(this, "feedback_push_unavailable"));
    }
  });
  body_->addWidget(sectionCard(message(this, "nset_reviews"), {row(K::modelReview, {}, {}), submissions}));
  body_->addWidget(sectionCard(message(this, "nset_community"),
                               {row(K::feedbackReply, {}, {}), row(K::followedDiscussion, {}, {})}));
  body_->addWidget(sectionCard(message(this, "nset_app_updates_section"), {row(K::appUpdates, {}, {})}));
  body_->addStretch();
}

void NotificationSettingsPage::toggle(NotificationKind kind) {
  if (busy()) return;
  const bool on = !rowOn(kind);
  if (on) {
    // Remembered before the switch runs, so that the hint is ready for the first rebuild that
    // finds the kind on.
    hinted_.insert(kind);
    // With the page as context, the timer's callback is dropped if the page is destroyed within
    // the five seconds.
    QTimer::singleShot(std::chrono::seconds(5), this, [this, kind] {
      hinted_.erase(kind);
      rebuild();
    });
  } else {
    hinted_.erase(kind);
  }
  platform::runDetached(runToggle(kind, on));
}

QCoro::Task<> NotificationSettingsPage::runToggle(NotificationKind kind, bool on) {
  const QPointer<NotificationSettingsPage> self(this);
  NotificationSettings& settings = NotificationSettings::instance();
  // Kinds take different ways. These four are switched through the feedback port first, while the
  // others are written to the settings directly, plan notices needing a permission check before
  // they go on.
  if (kind == K::feedbackReply || kind == K::followedDiscussion || kind == K::modelReview || kind == K::appUpdates) {
    busy_ = true;
    rebuild();
    bool done = false;
    try {
      const NotificationFeedbackPort* port = feedback();
      const bool reply = kind == K::feedbackReply || kind == K::followedDiscussion;
      // Points at one of two functions in the port, or is null without a port. A null pointer and
      // an empty function both leave done false, which ends in the unavailable message.
      const auto& action = port == nullptr ? nullptr : reply ? &port->setFeedbackReplyEnabled : &port->setReviewOrUpdateNotices;
      if (action != nullptr && *action) {
        QCoro::Task<bool> switching = (*action)(kind, on);
        done = co_await switching;
      }
      // rowOn reads review and update notices from the settings, so their new state has to be
      // stored as well, and only after the port has reported success. The reply kinds are read
      // back from the port and need no copy.
      if (done && !reply && !self.isNull()) {
        // From here on save marks the work with its own flag, saving_.
        busy_ = false;
        QCoro::Task<> saving = save([kind, on] { return NotificationSettings::instance().setNotificationKindEnabled(kind, on); });
        co_await saving;
      }
    } catch (const std::exception& error) {
      platform::logLine(std::string("[notifications] push notices did not switch: ") + error.what());
      // An exception may come after done became true, namely from the saving step, so it is reset
      // for the message below to appear.
      done = false;
    }
    if (self.isNull()) co_return;
    if (!done) common::showSnackMessage(this, message(this, "feedback_push_unavailable"));
    busy_ = false;
    rebuild();
    co_return;
  }
  // Only switching on needs the platform and the permission; switching off goes straight to the
  // write at the end. Each early return leaves the stored setting unchanged.
  if (isPlanNoticeKind(kind) && on) {
    if (!common::isHarmonyOs()) {
      common::showSnackMessage(this, message(this, "sky_reminder_unavailable"));
      co_return;
    }
    busy_ = true;
    // Stays false when the request throws, so a failed request is treated like a refusal.
    bool granted = false;
    try {
      QCoro::Task<bool> asking = ensureReminderPermission();
      granted = co_await asking;
    } catch (const std::exception& error) {
      platform::logLine(std::string("[notifications] reminder permission failed: ") + error.what());
    }
    if (self.isNull()) co_return;
    busy_ = false;
    if (!granted) {
      common::showSnackMessage(this, message(this, "pnotice_permission_needed"));
      co_return;
    }
  }
  QCoro::Task<> saving = save([&settings, kind, on] { return settings.setNotificationKindEnabled(kind, on); });
  co_await saving;
}

// The function is taken by value and thus lives in this coroutine's frame until the write has
// finished. That matters for a lambda that is itself a coroutine, because its body reads the
// captures from the lambda object after each wait.
QCoro::Task<> NotificationSettingsPage::save(std::function<QCoro::Task<>()> write) {
  // A save that arrives while another is running returns without writing anything.
  if (saving_) co_return;
  const QPointer<NotificationSettingsPage> self(this);
  // Set before the first wait, so that a second call made meanwhile is turned away above.
  saving_ = true;
  rebuild();
  try {
    QCoro::Task<> writing = write();
    co_await writing;
    // Runs after the write, so the hook finds the new values in place. An exception from it
    // reaches the same handler as a failed write and shows the same message.
    if (const auto& hook = planNoticeRescheduleNowHook()) {
      QCoro::Task<> rescheduling = hook();
      co_await rescheduling;
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[notifications] ") + error.what());
    if (!self.isNull()) common::showSnackMessage(this, message(this, "nset_save_failed"));
  }
  if (self.isNull()) co_return;
  // Reached after a failure too, since the handler does not return; otherwise later saves would be
  // refused.
  saving_ = false;
  rebuild();
}

void NotificationSettingsPage::editLead() {
  if (busy()) return;
  // The page is a parameter and not a capture, because the parameter is copied into the
  // coroutine's frame while the lambda object ends with this method.
  auto choosing = [](QPointer<NotificationSettingsPage> page) -> QCoro::Task<> {
    const int current = NotificationSettings::instance().planNoticeLeadMinutes();
    const nlohmann::json picked = co_await common::showAdaptiveSheet(page, [page, current] {
      auto* dialog = new QWidget;
      dialog->setObjectName("leadDialog");
      auto* column = new QVBoxLayout(dialog);
      column->addWidget(new QLabel(message(page, "sky_reminder_advance")));
      for (const int minutes : {5, 10, 15, 30, 60, 120}) {
        auto* choice = new QPushButton(leadValueText(page, minutes));
        choice->setFlat(true);
        choice->setObjectName(QString("lead-%1").arg(minutes));
        // A stored lead outside the six choices is valid here and simply leaves none of them
        // highlighted.
        if (minutes == current) {
          choice->setStyleSheet(QString("color: %1;").arg(platform::ui::Theme::of(page).colors().accent.name()));
        }
        QObject::connect(choice, &QPushButton::clicked, dialog, [dialog, minutes] {
          if (auto* navigator = platform::ui::Navigator::of(dialog)) navigator->pop(minutes);
        });
        column->addWidget(choice);
      }
      return dialog;
    });
    // Leaving the sheet without a choice yields no integer, and the stored lead stays as it is.
    if (page.isNull() || !picked.is_number_integer()) co_return;
    const int minutes = picked.get<int>();
    co_await page->save([minutes] { return NotificationSettings::instance().setPlanNoticeLeadMinutes(minutes); });
  };
  platform::runDetached(choosing(QPointer(this)));
}

void NotificationSettingsPage::editSummaryTime(NotificationKind kind) {
  if (busy()) return;
  auto editing = [](QPointer<NotificationSettingsPage> page, NotificationKind kind) -> QCoro::Task<> {
    NotificationSettings& settings = NotificationSettings::instance();
    // Filled only for the next-week summary; for other kinds it stays empty and no weekday is
    // written.
    std::optional<int> day;
    if (kind == K::nextWeekPlans) {
      const int current = settings.nextWeekSummaryDay();
      const nlohmann::json picked = co_await common::showAdaptiveSheet(page, [page, current] {
        auto* dialog = new QWidget;
        dialog->setObjectName("weekdayDialog");
        auto* column = new QVBoxLayout(dialog);
        column->addWidget(new QLabel(message(page, "text_weekday")));
        for (int weekday = 1; weekday <= 7; ++weekday) {
          auto* choice = new QPushButton(weekdayName(page, weekday));
          choice->setFlat(true);
          if (weekday == current) {
            choice->setStyleSheet(QString("color: %1;").arg(platform::ui::Theme::of(page).colors().accent.name()));
          }
          QObject::connect(choice, &QPushButton::clicked, dialog, [dialog, weekday] {
            if (auto* navigator = platform::ui::Navigator::of(dialog)) navigator->pop(weekday);
          });
          column->addWidget(choice);
        }
        return dialog;
      });
      // Giving up at the weekday ends the whole edit, so the time picker does not open.
      if (page.isNull() || !picked.is_number_integer()) co_return;
      day = picked.get<int>();
    }
    const int stored = settings.planSummaryTime(kind);
    // The stored minutes are split for the picker and joined again afterwards: 1290 opens at
    // 21:30, and a pick of 21:45 gives 21 * 60 + 45 = 1305.
    const std::optional<QTime> time = co_await common::showTimeOfDayPicker(page, QTime(stored / 60, stored % 60));
    // Cancelling here also discards a weekday picked before, as nothing has been written yet.
    if (page.isNull() || !time) co_return;
    const int minuteOfDay = time->hour() * 60 + time->minute();
    // Day and time go into one save, since two overlapping saves would lose the second, and the
    // rescheduling hook runs once with both in place. The captures stay valid across the waits
    // because save keeps this lambda in its frame.
    co_await page->save([day, kind, minuteOfDay]() -> QCoro::Task<> {
      NotificationSettings& target = NotificationSettings::instance();
      // The day is written first; if that throws, the time is not written.
      if (day) co_await target.setNextWeekSummaryDay(*day);
      co_await target.setPlanSummaryTime(kind, minuteOfDay);
    });
  };
  platform::runDetached(editing(QPointer(this), kind));
}

}  // namespace orvane::user_data
