/*
 * Runs the schedule page of one eclipse shoot: the header, the Auto Shoot panel, the settings and
 * the planned rows. ShootSchedulePageState holds the plan, and the page is a view of it that
 * rebuild() throws away and builds again after a change. State, run, ramp and capture source
 * notify the page, which queues such a rebuild, while a one-second ticker drives reminders,
 * scrolling and beeps when the state wants it. Nothing is built before the page is first shown.
 * Sheets run as detached coroutines that check `alive_` before touching the page again. The end of
 * the file opens the page from code or from route arguments.
 */
#include "planning/eclipse_planner/ui/eclipse_schedule_page.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "camera/astro_capture/astro_capture_source.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/net/network_time.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/result_sheet.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/sequence/core/framed_subject_priorities.h"
#include "planning/eclipse_planner/sequence/core/sky_brightness_model.h"
#include "platform/core/frame_scheduler.h"
#include "planning/eclipse_planner/shoot_interval_settings.h"
#include "common/widgets/cards/card_controls.h"
#include "common/l10n/message_lookup.h"
#include "planning/eclipse_planner/ui/auto_exposure_card.h"
#include "planning/eclipse_planner/ui/compensation_picker.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_row_view.h"
#include "planning/eclipse_planner/ui/eclipse_schedule_option_rows.h"
#include "planning/eclipse_planner/exports/exposure_guide_csv.h"
#include "planning/eclipse_planner/ui/expose_for_sheet.h"
#include "planning/eclipse_planner/ui/exposure_guide_chart.h"
#include "planning/eclipse_planner/ui/feedback_photo_view.h"
#include "planning/eclipse_planner/ui/row_scroll_ease.h"
#include "planning/eclipse_planner/core/subject_region.h"
#include <QScreen>
#include <set>
#include "platform/core/async.h"
#include "platform/services/beep_player.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/route_registry.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString message(const QWidget* context, std::string_view key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(context, key, arguments);
}

QString colourText(const QColor& colour) { return colour.name(QColor::HexArgb); }

// Closes the dialog with the user's answer, which toggleReminders() receives as JSON. It removes
// the dialog's own route rather than whatever lies on top, and the active check makes a second
// click harmless once the route is closing.
void answerSheet(QWidget* view, bool confirmed) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, confirmed);
}

// "Count down": what the reminders do, with Cancel and Start.
QWidget* buildRemindersDialog(const QWidget* context) {
  // The view has no parent yet, so texts and the title font are looked up through `context`, which
  // already sits inside the app.
  auto* view = new QWidget();
  view->setObjectName(QStringLiteral("scheduleRemindersDialog"));
  view->setMinimumWidth(340);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 22, 24, 16);
  auto* title = new QLabel(message(context, "eclipse_exposure_reminder_tooltip"), view);
  title->setFont(platform::ui::Theme::of(context).font(1.15, 700));
  column->addWidget(title);
  auto* text = new QLabel(message(context, "exposure_guide_reminders_explain") + QStringLiteral(" ") +
                              message(context, "eclipse_exposure_reminders_foreground_note"),
                          view);
  text->setWordWrap(true);
  column->addWidget(text);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(message(context, "action_cancel"), view);
  cancel->setObjectName(QStringLiteral("remindersCancel"));
  QObject::connect(cancel, &QPushButton::clicked, view, [view] { answerSheet(view, false); });
  auto* start = new QPushButton(message(context, "action_start"), view);
  start->setObjectName(QStringLiteral("remindersStart"));
  QObject::connect(start, &QPushButton::clicked, view, [view] { answerSheet(view, true); });
  buttons->addWidget(cancel);
  buttons->addWidget(start);
  column->addLayout(buttons);
  return view;
}

}  // namespace

// Sets up just the scroll frame and the listeners. The content waits for showEvent(), because
// texts and theme are found through the page's ancestors, which may not exist yet.
EclipseSchedulePage::EclipseSchedulePage(ShootScheduleRequest window, QWidget* parent)
    : QWidget(parent), state_(std::make_unique<ShootSchedulePageState>(std::move(window))) {
  setObjectName(QStringLiteral("eclipseSchedulePage"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("eclipseScheduleScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroll_);
  // Given a getter for the scroll area, which it calls when it needs the area.
  scrollEase_ = std::make_unique<RowScrollEase>([this] { return scroll_; });
  // Every input of the rows (heard by the state), the run and the ramp
  // lands in a rebuild.
  const auto later = [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); };
  // `later` queues the rebuild on a zero timer, so the notifying code finishes before the widgets
  // it may have come from are replaced. Because `this` is the timer's context, a queued rebuild is
  // dropped when the page is destroyed.
  listeners_.push_back(state_->runController().addListener(later));
  listeners_.push_back(state_->addListener(later));
  // Runs with the frames, not with a state change, since what the viewfinder frames can change
  // without any notification to the page. followFramedSubjects() therefore returns early in the
  // common cases.
  frameListener_ = platform::FrameScheduler::instance().addPersistentFrameCallback([this] { followFramedSubjects(); });
  listeners_.push_back(camera::activeCaptureSource().addListener(later));
  // The ramp also has a say in whether the page needs its clock, so the ticker is brought up to
  // date at once and only the redraw is deferred.
  listeners_.push_back(state_->rampController().addListener([this] {
    updateTicker();
    QTimer::singleShot(0, this, [this] { rebuild(); });
  }));
}

void EclipseSchedulePage::showEvent(QShowEvent* event) {
  // The texts come from the app above the page, so it is built once shown.
  if (!shown_) {
    // Set before rebuild(), which returns without doing anything while this is false. Later shows,
    // such as coming back to the page, keep the existing content.
    shown_ = true;
    state_->pageShown = true;
    rebuild();
  }
  QWidget::showEvent(event);
}

// The order matters: first the suspended coroutines learn that the page is gone, then the
// listeners and the ticker stop, and the reminders are switched off last, so that the notification
// this causes cannot reach a half-destroyed page.
EclipseSchedulePage::~EclipseSchedulePage() {
  // The coroutines hold weak pointers to this flag; after the reset they see it expired and return
  // without using their page pointer.
  alive_.reset();
  state_->pageShown = false;
  frameListener_.remove();
  for (auto& listener : listeners_) listener.remove();
  ticker_.reset();
  // The card follows the switch: gone before the alerts' end tells it.
  delete statusCard_.data();
  if (state_->remindersOn()) state_->setRemindersOn(false);
}

// Builds the complete body again from the state instead of patching widgets, so a section needs no
// update code of its own. Calls before the first show are ignored, as showEvent() builds the page
// then.
void EclipseSchedulePage::rebuild() {
  if (!shown_) return;
  // Read first, because the new body replaces the one this position belongs to.
  const int scrolled = scroll_->verticalScrollBar()->value();
  // Parented at once: its rows look up the app's texts and theme above it.
  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("eclipseScheduleBody"));
  // The build functions parent their widgets to `body_`, so it has to point at the new body before
  // they run.
  body_ = body;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(12, 8, 12, 12);
  column->setSpacing(8);
  buildHeader(column);
  if (state_->autoShootPanelVisible) buildAutoShootPanel(column);
  buildSettings(column);
  buildRows(column);
  // Takes up the spare height, so a short page stays at the top instead of spreading out.
  column->addStretch(1);
  // QScrollArea deletes its previous widget here, and with it the old rows and panel. Handlers
  // that sit inside a row therefore defer their work until their own event is over.
  scroll_->setWidget(body);
  // Puts the reader back where they were, so the rebuild of each tick does not throw the page to
  // the top. The scroll bar clamps a value beyond its range.
  scroll_->verticalScrollBar()->setValue(scrolled);
}

void EclipseSchedulePage::buildHeader(QVBoxLayout* column) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  auto* bar = new QHBoxLayout;
  auto* title = new QLabel(QString::fromStdString(state_->request().title), body_);
  title->setObjectName(QStringLiteral("scheduleTitle"));
  title->setFont(theme.font(1.3, 700));
  bar->addWidget(title, 1);
  // Makes one icon button and appends it to the bar, so the order of the calls is the order on
  // screen. `on` affects just the tint; `enabled` is separate.
  const auto action = [&](const char* name, const char* icon, const QString& tip, bool enabled, bool on) {
    auto* button = new QToolButton(body_);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(platform::ui::materialIcon(icon));
    button->setFont(platform::ui::materialIconFont(22));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setEnabled(enabled);
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(colourText(on ? colors.accent : colors.text)));
    bar->addWidget(button);
    return button;
  };
  QToolButton* autoShoot = action("autoShootToggle", "camera", message(this, "text_auto_shoot"), true,
                                  state_->autoShootPanelVisible);
  QObject::connect(autoShoot, &QToolButton::clicked, this, [this] {
    state_->autoShootPanelVisible = !state_->autoShootPanelVisible;
    rebuild();
  });
  // Chooses icon, tooltip and tint together, so the bell offers the action a tap will perform:
  // stop while reminders run, start otherwise.
  const bool on = state_->remindersOn();
  // Without rows there is nothing to be reminded of, so the bell is disabled; the other two
  // buttons stay enabled.
  QToolButton* alerts =
      action("alertsToggle", on ? "notifications_off" : "notifications_active",
             message(this, on ? "auto_shoot_alert_stop_tooltip" : "auto_shoot_alert_start_tooltip"),
             !state_->displayedScheduleRows().empty(), on);
  QObject::connect(alerts, &QToolButton::clicked, this, [this] { platform::runDetached(toggleReminders()); });
  QToolButton* exportGuide = action("exportGuide", "ios_share", message(this, "text_export"), true, false);
  QObject::connect(exportGuide, &QToolButton::clicked, this, [this] { platform::runDetached(exportExposureGuide()); });
  column->addLayout(bar);
}

// Lays out the run controls from top to bottom: status and Start, the status card, the pills and
// interval stepper, then the warnings, and last the slot of the auto exposure card. The warnings
// come from the current state and clock, so the panel is right as of the latest rebuild.
void EclipseSchedulePage::buildAutoShootPanel(QVBoxLayout* column) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  auto* panel = new QWidget(body_);
  panel->setObjectName(QStringLiteral("autoShootPanel"));
  panel->setAttribute(Qt::WA_StyledBackground);
  panel->setStyleSheet(QStringLiteral("#autoShootPanel { background: %1; border: 1px solid %2; border-radius: 14px; }")
                           .arg(colourText(colors.surfaceAlt), colourText(colors.border)));
  auto* inner = new QVBoxLayout(panel);
  inner->setContentsMargins(12, 10, 12, 10);
  auto* head = new QHBoxLayout;
  auto* name = new QLabel(message(this, "text_auto_shoot"), panel);
  name->setFont(theme.font(1.0, 700));
  head->addWidget(name);
  AutoShootSwitch& run = state_->runController();
  auto* status = new QLabel(panel);
  status->setObjectName(QStringLiteral("autoShootStatus"));
  status->setFont(theme.font(0.85));
  // A long status wraps instead of widening the panel past the page.
  status->setWordWrap(true);
  // With a usable camera the label stays empty but is still added, where its stretch pushes the
  // Start button to the right edge.
  if (!state_->autoShootAvailable()) {
    status->setText(message(this, "schedule_shoot_camera_unavailable"));
    status->setStyleSheet(QStringLiteral("color: %1;").arg(colourText(colors.dimText)));
  }
  head->addWidget(status, 1);
  // The list is taken once and used twice: to decide whether Start is blocked and, further down,
  // to print the reasons. That way a button disabled by a notice has its explanation in the same
  // panel.
  const std::vector<PreflightNotice> begun = startNotices(common::syncedNowUtc());
  const bool blocked = std::any_of(begun.begin(), begun.end(), [](const PreflightNotice& n) { return n.blocking; });
  auto* start = new QPushButton(message(this, run.armed ? "text_stop" : "action_start"), panel);
  start->setObjectName(QStringLiteral("autoShootStart"));
  // Every shot past: nothing is left to shoot.
  start->setEnabled(run.armed || (state_->autoShootAvailable() && !blocked));
  QObject::connect(start, &QPushButton::clicked, this, [this] { armOrDisarmAutoShoot(); });
  head->addWidget(start);
  inner->addLayout(head);
  // The card gets the same arm action as the Start button, so both go through the same
  // confirmation. The pointer kept here lets the destructor remove the card ahead of the rest.
  statusCard_ = new AutoShootStatusCard(run,
                                        {.photoFeedback = state_->rampController().on(),
                                         .burstInterval = burstInterval(),
                                         .onArm = [this] { armOrDisarmAutoShoot(); }},
                                        panel);
  inner->addWidget(statusCard_);
  inner->addLayout(buildShootPills(panel));
  // The handler writes just the shared setting and does not touch the page; the value shown is the
  // one read when the panel was built.
  inner->addWidget(buildIntervalStepperRow(panel, message(this, "schedule_shoot_interval"),
                                           common::exposureSettings().genericInterval.value(),
                                           [](double seconds) { common::setGenericInterval(seconds); },
                                           theme.baseFontSize()));
  // Shown when the camera needs longer per step than the interval allows. The needed time is
  // rounded to a tenth for display: 12.34 s becomes round(123.4) / 10 = 12.3.
  if (const auto overrun = state_->cadenceOverrun()) {
    auto* notice = new QLabel(message(this, "schedule_shoot_cadence_overrun",
                                      {{"needed", common::formatNumberTrimmed(std::round(overrun->neededSeconds * 10) / 10)},
                                       {"interval", common::formatNumberTrimmed(overrun->intervalSeconds)}}),
                              panel);
    notice->setObjectName(QStringLiteral("cadenceOverrunNotice"));
    notice->setWordWrap(true);
    notice->setFont(theme.font(0.85));
    notice->setStyleSheet(QStringLiteral("color: %1;").arg(colourText(colors.statusCaution)));
    inner->addWidget(notice);
  }
  // Explains an armed run while the reminders are off; the note goes away once either of the two
  // changes.
  if (run.armed && !state_->remindersOn()) {
    auto* follows = new QLabel(message(this, "exposure_guide_shoot_follows_alert"), panel);
    follows->setObjectName(QStringLiteral("shootFollowsAlertNote"));
    follows->setWordWrap(true);
    follows->setFont(theme.font(0.85));
    follows->setStyleSheet(QStringLiteral("color: %1;").arg(colourText(colors.text)));
    inner->addWidget(follows);
  }
  // Lists the cautions as well as the blocking notices, in the order startNotices() collected
  // them.
  for (const PreflightNotice& notice : begun) {
    auto* line = new QLabel(QString::fromStdString(notice.text), panel);
    line->setObjectName(QStringLiteral("startCheckNotice"));
    line->setWordWrap(true);
    line->setFont(theme.font(0.85));
    line->setStyleSheet(QStringLiteral("color: %1;")
                            .arg(colourText(notice.colour == NoticeColour::statusBad ? colors.statusBad : colors.statusCaution)));
    inner->addWidget(line);
  }
  // The auto exposure card of staff users is placed here by its own view.
  autoExposureSlot_ = new QWidget(panel);
  autoExposureSlot_->setObjectName(QStringLiteral("autoExposureCardSlot"));
  new QVBoxLayout(autoExposureSlot_);
  autoExposureSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(autoExposureSlot_);
  if (eclipseStaffToolsEnabled()) buildAutoExposureCardInto(autoExposureSlot_);
  column->addWidget(panel);
}

// Builds the interval and bracket pills with the current settings in their labels. A pill opens
// its picker, and the picked value comes back through the two handlers below, which store it and
// rebuild.
QHBoxLayout* EclipseSchedulePage::buildShootPills(QWidget* panel) {
  const auto& settings = common::exposureSettings();
  auto* pills = new QHBoxLayout;
  pills->setSpacing(6);
  // The interval is formatted for the app's language, not the system's.
  const std::string locale = common::appLocalizationsOf(this)->localeName();
  auto* interval = new common::widgets::DropdownPill(
      {.label = message(this, "schedule_shoot_pill_interval",
                        {{"interval", formatInterval(locale, settings.genericInterval.value())}}),
       .onTap =
           [this] {
             // The schedule's own interval goes to the picker in seconds, as its default: 15000 ms
             // becomes 15.0.
             const double windowDefault = static_cast<double>(state_->request().interval.inMilliseconds()) / 1000.0;
             showIntervalPicker(this, windowDefault, [this](double seconds) { onIntervalPicked(seconds); });
           },
       .leadingIcon = std::string("timer")},
      panel);
  interval->setObjectName(QStringLiteral("intervalPill"));
  pills->addWidget(interval);
  // Staff users bracket only with auto exposure on; the pill then reads off.
  const bool bracketEnabled = !eclipseStaffToolsEnabled() || state_->rampController().enabled();
  // The stored count survives while brackets are off. The label then gets 0 instead, so a stored 5
  // reads as off when brackets are switched off or not available, and the 5 is back when they
  // return.
  const int frames = settings.bracketShots.value();
  auto* bracket = new common::widgets::DropdownPill(
      {.label = message(this, "schedule_shoot_bracket_pill",
                        {{"value", bracketOptionLabel(this, bracketEnabled && settings.bracketsOn.value() ? frames : 0)
                                       .toStdString()}}),
       .onTap = bracketEnabled ? std::function<void()>([this] {
         showBracketPicker(this, [this](int count) { onBracketShotsPicked(count); });
       })
                               : std::function<void()>(),
       .leadingIcon = std::string("burst_mode")},
      panel);
  bracket->setObjectName(QStringLiteral("bracketPill"));
  pills->addWidget(bracket);
  pills->addStretch(1);
  return pills;
}

// Lets the state store the choice and then redraws at once, so the pill shows it without waiting
// for a queued rebuild.
void EclipseSchedulePage::onIntervalPicked(double seconds) {
  state_->onIntervalPicked(seconds);
  rebuild();
}

void EclipseSchedulePage::onBracketShotsPicked(int count) {
  state_->onBracketShotsPicked(count);
  rebuild();
}

// Fills the staff card and wires its actions. An action that cannot work now is left empty, which
// is how the card learns what it may offer: no photo tap without a protected subject, no reading
// without a camera.
void EclipseSchedulePage::buildAutoExposureCardInto(QWidget* slot) {
  const std::shared_ptr<camera::AstroCaptureSource> source = camera::activeCaptureSource().value();
  AutoExposureCardActions actions;
  actions.pickExposeFor = [this] { pickExposurePriorities(); };
  if (!protectedSubjects(common::exposureSettings().exposurePriorities.value()).empty()) {
    actions.tapPhoto = [this] { pickFeedbackRegion(); };
  }
  // The captured shared pointer keeps this source alive for as long as the card holds the action,
  // even if another source becomes active in the meantime.
  if (source) actions.readCamera = [this, source] { state_->readCameraExposure(*source); };
  actions.pickCompensation = [this] {
    showCompensationPicker(this, state_->rampController().compensationEv(),
                           [this](double ev) { onCompensationPicked(ev); });
  };
  // The dialog is built when the sheet asks for it, so it shows the ramp's state at the time of
  // the tap and not that of the last rebuild.
  actions.showStatus = [this] {
    platform::runDetached(
        common::showAdaptiveSheet(this, [this] { return buildAutoExposureStatusDialog(this, *state_); }, true, 420));
  };
  // The source may be null here; the card is still built, without the camera action.
  slot->layout()->addWidget(buildAutoExposureCard(slot, *state_, source.get(), std::move(actions)));
}

namespace {

// Closes the sheet that holds `content`.
void closeSheetOf(QWidget* content) {
  // Accepts null because the callers pass a guarded pointer, which clears itself if the sheet's
  // widget is already deleted.
  platform::ui::Route* route = content != nullptr ? platform::ui::Route::of(content) : nullptr;
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, true);
}

}  // namespace

// Lets the user mark where a protected subject lies in the last feedback photo. It takes up to two
// sheets: a chooser when several subjects are protected, then the region dialog. Dismissing either
// one leaves the stored regions as they were.
void EclipseSchedulePage::pickFeedbackRegion() {
  ExposureRampController& ramp = state_->rampController();
  const std::vector<ProtectedSubject> subjects =
      protectedSubjects(common::exposureSettings().exposurePriorities.value());
  // Needs a photo, its size for the aspect ratio and at least one subject; a tap without them does
  // nothing.
  if (ramp.lastPhoto().empty() || !ramp.lastPhotoSize() || subjects.empty()) return;
  // What the coroutine needs is passed as parameters and not captured: parameters are copied into
  // the coroutine's frame, while captures would die with the temporary lambda at the first
  // suspension.
  platform::runDetached([](EclipseSchedulePage* page, std::weak_ptr<bool> alive,
                           std::vector<ProtectedSubject> subjects) -> QCoro::Task<> {
    // Shared between the coroutine and the sheet's callback. It stays empty if the user dismisses
    // the chooser.
    auto chosen = std::make_shared<std::optional<ProtectedSubject>>();
    if (subjects.size() == 1) {
      *chosen = subjects.front();
    } else {
      co_await common::showAppModalSheet(
          [page, subjects, chosen] {
            // The callback has to close the widget that is still being created, so it gets a
            // holder that is filled once the builder returns. The guarded pointer inside becomes
            // null if the widget is deleted first.
            auto sheet = std::make_shared<QPointer<QWidget>>();
            // Parented at once: its rows look up the texts above the page.
            *sheet = buildSubjectChooser(
                subjects,
                [sheet, chosen](ProtectedSubject subject) {
                  *chosen = subject;
                  closeSheetOf(*sheet);
                },
                page);
            (*sheet)->setObjectName(QStringLiteral("subjectChooser"));
            return sheet->data();
          },
          page);
    }
    // The page may have been destroyed while the sheet was open, so this check comes before the
    // first use of `page`.
    if (alive.expired() || !*chosen) co_return;
    ExposureRampController& ramp = page->state().rampController();
    // The photo may have been dropped (the camera forgotten) while the chooser was open.
    if (ramp.lastPhoto().empty() || !ramp.lastPhotoSize()) co_return;
    // A region marked earlier is handed to the dialog as its starting point; a subject without one
    // starts with none.
    const auto& regions = ramp.userRegions();
    const auto stored = regions.find(**chosen);
    const std::optional<SubjectRegion> current =
        stored != regions.end() ? std::optional<SubjectRegion>(stored->second) : std::nullopt;
    const QImage photo = QImage::fromData(QByteArray::fromStdString(ramp.lastPhoto()));
    // The aspect comes from the size reported with the photo, not from the decoded image.
    const double aspect = feedbackPhotoAspect(ramp.lastPhotoSize()->width(), ramp.lastPhotoSize()->height());
    auto region = std::make_shared<std::optional<SubjectRegion>>();
    const ProtectedSubject subject = **chosen;
    co_await common::showAdaptiveSheet(page, [page, subject, current, photo, aspect, region] {
      auto dialog = std::make_shared<QPointer<QWidget>>();
      *dialog = new RegionDialog(
          subject, current, photo, aspect,
          [dialog, region](std::optional<SubjectRegion> answer) {
            *region = answer;
            closeSheetOf(*dialog);
          },
          page);
      (*dialog)->setObjectName(QStringLiteral("regionDialog"));
      return dialog->data();
    });
    // A second suspension has passed, so the page is checked again. An empty region means the
    // dialog was dismissed.
    if (alive.expired() || !*region) co_return;
    page->state().rampController().setSubjectRegion(subject, **region);
  }(this, alive_, subjects));
}

// Keeps the exposure priorities in step with the subjects the viewfinder frames. It is called with
// the frames, so the cheap conditions come first: it stops at once after the user has chosen
// subjects, without staff tools or with the viewfinder closed.
void EclipseSchedulePage::followFramedSubjects() {
  if (subjectsChosenByUser || !eclipseStaffToolsEnabled()) return;
  const EclipsePlannerHooks& hooks = eclipsePlannerHooksPort.get();
  // The hook may not be installed, so its presence is tested before it is called.
  if (!hooks.viewfinderOpen || !hooks.viewfinderOpen()) return;
  // Checks a sample of the shot times instead of the complete schedule, which keeps the work per
  // frame small.
  const std::vector<std::int64_t> samples = sampleInstants(state_->shotInstantsMs());
  const double latitude = common::readReferenceLatitude();
  const double longitude = common::readReferenceLongitude();
  // A subject counts as framed if it yields a light inside the viewfinder frame at one sampled
  // instant or more; the search stops at the first hit. A subject that enters the frame late in
  // the schedule is therefore found too.
  const auto isFramed = [&](common::ExposureSubject subject) {
    for (const std::int64_t at : samples) {
      for (const SubjectLight& light : subjectEvsAt(at, latitude, longitude, {subject}, 0, hooks.inViewfinderFrame)) {
        if (light.subject == subject) return true;
      }
    }
    return false;
  };
  const common::ExposurePrioritySet current = common::exposureSettings().exposurePriorities.value();
  const common::ExposurePrioritySet next = prioritiesForSubjects(current, isFramed);
  // Compared as sets, so a mere difference in order is not a change. Without the comparison the
  // setting would be written on each frame, with its listeners told every time.
  const std::set<common::TimelapseExposurePriority> before(current.begin(), current.end());
  if (std::set<common::TimelapseExposurePriority>(next.begin(), next.end()) != before) common::setExposurePriorities(next);
}

void EclipseSchedulePage::onCompensationPicked(double ev) { state_->rampController().setCompensation(ev); }

// Opens the sheet where the user picks what to expose for. A changed answer is stored and also
// ends the automatic following of the framed subjects.
void EclipseSchedulePage::pickExposurePriorities() {
  const auto& stored = common::exposureSettings().exposurePriorities.value();
  const std::set<common::TimelapseExposurePriority> current(stored.begin(), stored.end());
  std::weak_ptr<bool> alive = alive_;
  // The optional tells a dismissed sheet, which leaves it empty, from an answer that is itself an
  // empty set.
  auto answer = std::make_shared<std::optional<std::set<common::TimelapseExposurePriority>>>();
  common::AppModalSheetOptions options;
  options.scrollControlled = true;
  options.background = platform::ui::Theme::of(this).colors().background;
  // Limits the sheet to a share of the usable screen height. A widget without a screen keeps the
  // option's default.
  if (const QScreen* screen = this->screen()) {
    options.maxHeight = static_cast<int>(screen->availableGeometry().height() * kExposeForSheetMaxHeight);
  }
  // Passed as parameters for the same reason as in pickFeedbackRegion(): they must outlive the
  // suspension.
  platform::runDetached([](EclipseSchedulePage* page, std::weak_ptr<bool> alive, std::set<common::TimelapseExposurePriority> current,
                           auto answer, common::AppModalSheetOptions options) -> QCoro::Task<> {
    co_await common::showAppModalSheet(
        [page, current, answer] {
          auto sheet = std::make_shared<QPointer<QWidget>>();
          *sheet = buildExposeForSheet(page, current, false, [sheet, answer](const auto& chosen) {
            *answer = chosen;
            platform::ui::Route* route = *sheet ? platform::ui::Route::of(*sheet) : nullptr;
            if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, true);
          });
          return sheet->data();
        },
        page, std::move(options));
    // Confirming an unchanged set is treated like a dismissal, so the priorities go on following
    // the viewfinder.
    if (alive.expired() || !*answer || **answer == current) co_return;
    // followFramedSubjects() tests this flag first; without it the next frame could replace what
    // the user has just picked.
    page->subjectsChosenByUser = true;
    common::setExposurePriorities(common::ExposurePrioritySet(answer->value().begin(), answer->value().end()));
  }(this, alive, current, answer, std::move(options)));
}

// Draws the fold button and, when unfolded, the chart and the two toggles. The fold state is a
// shared setting, so it survives both the rebuild and the page.
void EclipseSchedulePage::buildSettings(QVBoxLayout* column) {
  const auto& theme = platform::ui::Theme::of(this);
  const bool collapsed = common::exposureSettings().exposureConfigCollapsed.value();
  auto* toggle = new QPushButton(platform::ui::materialIcon(collapsed ? "expand_more" : "expand_less") +
                                     QStringLiteral("  ") + message(this, "action_settings"),
                                 body_);
  toggle->setObjectName(QStringLiteral("settingsSectionToggle"));
  toggle->setFlat(true);
  toggle->setFont(theme.font(1.0, 600));
  // Captures the state that was drawn, so a tap does the opposite of what the button showed.
  QObject::connect(toggle, &QPushButton::clicked, this, [this, collapsed] {
    common::setConfigCollapsed(!collapsed);
    rebuild();
  });
  column->addWidget(toggle);
  // A folded section is not built at all, which also saves the chart's work on each tick.
  if (collapsed) return;
  auto* section = new QWidget(body_);
  section->setObjectName(QStringLiteral("scheduleSettingsSection"));
  auto* inner = new QVBoxLayout(section);
  inner->setContentsMargins(4, 0, 4, 0);
  inner->addWidget(buildExposureChart(section));
  inner->addWidget(buildReferenceSingleToggle(section));
  inner->addWidget(buildCameraBracketToggle(section));
  column->addWidget(section);
}

// Collects the chart's inputs from the same state and settings as the rows below it. They are
// copied into the parameters, so a change reaches the chart with the next rebuild.
QWidget* EclipseSchedulePage::buildExposureChart(QWidget* parent) {
  const auto& settings = common::exposureSettings();
  ExposureGuideChartParams params;
  params.rows = state_->displayedScheduleRows();
  params.subjects = settings.selectedSubjects.value();
  params.latitude = common::readReferenceLatitude();
  params.longitude = common::readReferenceLongitude();
  params.bracketsOn = settings.bracketsOn.value();
  // Left unset while no row is selected, so the chart gets no selection to mark.
  if (state_->selectedTime) params.selectedTimeMs = state_->selectedTime->millisecondsSinceEpoch();
  // The calculators step an eclipse's frames from its greatest phase.
  if (const auto& anchor = state_->request().anchorTime) params.peakTimeMs = anchor->millisecondsSinceEpoch();
  params.onRowTap = [this](const EclipseExposureRow& row) {
    // Only the time is copied, because `row` is a reference that need not be valid when the
    // deferred call runs.
    const base::DateTime time = row.time;
    // The chart is rebuilt by the selection; it is left before that.
    QTimer::singleShot(0, this, [this, time] { selectRowTime(time); });
  };
  // The same sky glow the rows are planned with.
  params.skyglowEv = []() -> std::optional<double> {
    // Looked up when the chart calls it. Without the hook the result is empty, which is different
    // from a glow of zero.
    const EclipsePlannerHooks& hooks = eclipsePlannerHooksPort.get();
    if (!hooks.skyglowExposureFactor) return std::nullopt;
    return hooks.skyglowExposureFactor();
  };
  return new ExposureGuideChart(std::move(params), parent);
}

// Exports the planned rows together with the time of the first shot. This takes the plan from the
// state, not the row views, so folded or scrolled-away parts of the page make no difference.
QCoro::Task<> EclipseSchedulePage::exportExposureGuide() {
  const std::vector<std::int64_t> shots = state_->shotInstantsMs();
  // front() on an empty list would be undefined, so a schedule without shots passes no time.
  const std::optional<std::int64_t> firstShot = shots.empty() ? std::nullopt : std::optional<std::int64_t>(shots.front());
  co_await exportExposureGuideCsv(this, state_->planRowsForSchedule(), firstShot);
}

void EclipseSchedulePage::buildRows(QVBoxLayout* column) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  // These pointers belong to the body being replaced. The list is refilled in row order, and it
  // stays empty if there are no rows.
  rowWidgets_.clear();
  const std::vector<EclipseExposureRow> rows = state_->displayedScheduleRows();
  // Says why the table is empty and leaves out its header too.
  if (rows.empty()) {
    auto* note = new QLabel(message(this, "exposure_guide_no_subjects"), body_);
    note->setObjectName(QStringLiteral("scheduleNoSubjects"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setFont(theme.font(1.0));
    note->setStyleSheet(QStringLiteral("color: %1; padding: 24px;").arg(colourText(colors.dimText)));
    column->addWidget(note);
    return;
  }
  const int active = state_->markedRow();
  const auto& settings = common::exposureSettings();
  const std::optional<common::ExposureSetting>& applied = state_->standaloneExposure();
  const std::optional<base::DateTime>& anchor = state_->request().anchorTime;
  column->addWidget(new EclipseExposureTableHeader(body_));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const EclipseExposureRow& row = rows[i];
    // The row's time in milliseconds is its identity here. Expansion is remembered by it and not
    // by index, so an open row stays open when rows are added or dropped before it.
    const std::int64_t ms = row.time.millisecondsSinceEpoch();
    EclipseExposureRowView::Inputs inputs{row, static_cast<int>(i) == active, RowChangeFlags{}, nullptr};
    inputs.bracketsOn = settings.bracketsOn.value();
    inputs.bracketShots = settings.bracketShots.value();
    inputs.expanded = expandedRows_.contains(ms);
    // Marks the row that falls exactly on the anchor time; a row one millisecond away is not
    // marked.
    inputs.marked = anchor && anchor->millisecondsSinceEpoch() == ms;
    // What the idle camera was brought to for this row.
    if (applied && applied->time.millisecondsSinceEpoch() == ms) inputs.applied = applied;
    // The row is rebuilt by what it starts: after its own event.
    const base::DateTime time = row.time;
    // The time is copied because `rows` is a local list that is gone when the user taps.
    inputs.onTap = [this, time] { QTimer::singleShot(0, this, [this, time] { selectRowTime(time); }); };
    inputs.onToggleExpanded = [this, ms] {
      QTimer::singleShot(0, this, [this, ms] {
        // erase() returns 0 when the time was not in the set, and then it is inserted; one call
        // thus tells both cases of the toggle apart.
        if (!expandedRows_.erase(ms)) expandedRows_.insert(ms);
        rebuild();
      });
    };
    auto* view = new EclipseExposureRowView(inputs, body_);
    column->addWidget(view);
    // Pushed once per row, so index i here is row i, which scrollRowIntoView() relies on.
    rowWidgets_.emplace_back(view);
  }
}

// Starts or stops the one-second clock to match the state. It can be called at any time: repeated
// calls with the same wish change nothing.
void EclipseSchedulePage::updateTicker() {
  if (!state_->tickerWanted()) {
    ticker_.reset();
    return;
  }
  // A running ticker is kept, since a new one would start its second over and delay the next tick.
  if (ticker_) return;
  ticker_ = std::make_unique<QTimer>();
  ticker_->setInterval(1000);
  QObject::connect(ticker_.get(), &QTimer::timeout, this, [this] {
    // Not awaited: the tick goes on with the offset known so far, and a finished sync benefits
    // later ticks.
    platform::runDetached(common::ensureTimeSync());
    tick(common::syncedNow());
  });
  ticker_->start();
}

// One step of the clock. It lets the ramp set the idle camera, asks the state what is due, redraws
// and then carries out the effects.
void EclipseSchedulePage::tick(base::DateTime now) {
  if (state_->displayedScheduleRows().empty()) return;
  // Detached, because setting a camera can take longer than the page should wait; the tick does
  // not depend on its outcome.
  if (state_->rampController().on()) platform::runDetached(state_->applyStandaloneExposure(now));
  const ScheduleTickEffects effects = state_->onTick(now);
  // The rebuild comes before the scroll, because it replaces the row widgets and the scroll has to
  // aim at the new ones.
  rebuild();
  if (effects.scrollToRow) scrollRowIntoView(*effects.scrollToRow);
  if (effects.beep) {
    // The final beep differs from the ones before it in its tone arguments and comes with the
    // success haptic instead of the light one.
    platform::services::playBeep(1, effects.finalBeep, effects.finalBeep ? 1200 : 900);
    platform::services::playHaptic(effects.finalBeep ? platform::services::HapticKind::success
                                                     : platform::services::HapticKind::light);
  }
}

// Ignores an index that has no row, and a row whose widget has been deleted, so callers need not
// check after a rebuild.
void EclipseSchedulePage::scrollRowIntoView(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= rowWidgets_.size() || !rowWidgets_[index]) return;
  scrollEase_->scrollTo(rowWidgets_[index]);
}

// Selects a row by its time, for taps on the table and on the chart alike: stores it, redraws,
// moves the planning time and scrolls to the row.
void EclipseSchedulePage::selectRowTime(base::DateTime time) {
  state_->selectedTime = time;
  rebuild();
  // The app's planning time follows the tapped row once the home screen's
  // planning context exists.
  if (common::isHomeScreenStateCreated()) common::context::setPlanningTime(time.toLocal(), true);
  // Fetched again after the redraw and the new planning time, so the index matches the current
  // rows. If no row has this time any more, nothing scrolls.
  const std::vector<EclipseExposureRow> rows = state_->displayedScheduleRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].time.millisecondsSinceEpoch() == time.millisecondsSinceEpoch()) {
      scrollRowIntoView(static_cast<int>(i));
      break;
    }
  }
}

// Turning the reminders off happens at once; turning them on first asks in a dialog that explains
// them.
QCoro::Task<> EclipseSchedulePage::toggleReminders() {
  if (state_->remindersOn()) {
    state_->setRemindersOn(false);
    updateTicker();
    rebuild();
    co_return;
  }
  // Taken before the suspension, as `alive_` itself cannot be read once the page is gone.
  std::weak_ptr<bool> alive = alive_;
  const nlohmann::json answer =
      co_await common::showAdaptiveSheet(this, [this] { return buildRemindersDialog(this); }, true, 420);
  // A dialog dismissed without a button may give no boolean, and get<bool>() would throw on that,
  // so the type is tested first. Anything but a clear yes leaves the reminders off.
  if (alive.expired() || !answer.is_boolean() || !answer.get<bool>()) co_return;
  state_->setRemindersOn(true);
  updateTicker();
  // Ticks straight away, so the page reacts to the start without waiting a second for the timer.
  tick(common::syncedNow());
}

// Gives at most one notice: how long ago the shooting window began and how many shots are already
// past. It is red and blocks the start, or is a mere caution, as windowBegun() decides.
std::vector<PreflightNotice> EclipseSchedulePage::windowStartedNotices(base::DateTime now) {
  const std::optional<WindowBegun> begun = windowBegun(now.millisecondsSinceEpoch(), state_->shotInstantsMs());
  if (!begun) return {};
  return {PreflightNotice{message(this, "schedule_shoot_window_begun",
                                  {{"minutes", std::to_string(begun->minutes)}, {"count", std::to_string(begun->past)}})
                              .toStdString(),
                          begun->blocking ? NoticeColour::statusBad : NoticeColour::statusCaution, begun->blocking}};
}

// Turns a cadence overrun into the form the status card and the arming confirmation take. Empty
// means that the interval is long enough.
std::optional<BurstInterval> EclipseSchedulePage::burstInterval() {
  const auto overrun = state_->cadenceOverrun();
  if (!overrun) return std::nullopt;
  return BurstInterval{overrun->neededSeconds, overrun->intervalSeconds};
}

// Serves the Start button and the status card for both directions. The shots are passed as a
// function, so the list is computed when the arming asks for it and not when the button was built.
void EclipseSchedulePage::armOrDisarmAutoShoot() {
  platform::runDetached(armWithConfirmation(
      this, state_->runController(), [this] { return state_->shotsAsExposureSettings(); }, burstInterval()));
}

// Collects what speaks against starting now, the camera's cadence first and the begun window
// second. The panel both prints this list and disables Start if one of its notices blocks.
std::vector<PreflightNotice> EclipseSchedulePage::startNotices(base::DateTime now) {
  std::vector<PreflightNotice> notices;
  const std::shared_ptr<camera::AstroCaptureSource> source = camera::activeCaptureSource().value();
  const bool rampOn = state_->rampController().on();
  // The source may be null, and the state is asked all the same. If the feedback does not fit, the
  // text depends on whether the ramp is on, but the notice blocks in both cases.
  if (!state_->feedbackFitsCadence(source.get())) {
    notices.push_back({message(this, rampOn ? "schedule_ae_host_budget_blocked" : "schedule_ae_host_without_feedback_blocked")
                           .toStdString(),
                       NoticeColour::statusBad, true});
  }
  // That a card-only camera gives no photo to meter is the status card's row.
  for (PreflightNotice& notice : windowStartedNotices(now)) notices.push_back(std::move(notice));
  return notices;
}

EclipseSchedulePage* buildScheduleRunnerPage(ShootScheduleRequest schedule) {
  return new EclipseSchedulePage(std::move(schedule));
}

void openEclipseSchedulePage(const QWidget* context, ShootScheduleRequest window) {
  platform::ui::Navigator* navigator = common::appNavigatorOf(context);
  // Checked before the page is created, so without a navigator no page is left behind without an
  // owner.
  if (navigator == nullptr) return;
  EclipseSchedulePage* page = buildScheduleRunnerPage(std::move(window));
  platform::runDetached(navigator->push(
      std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = kEclipseScheduleRoute})));
}

// Reads a schedule from route arguments and gives nothing back as soon as one part is unusable, so
// a caller gets a complete request or none. Required are a non-empty list `times` in milliseconds
// and a positive `intervalMs`; `title` and `anchorMs` may be missing.
std::optional<ShootScheduleRequest> shootingWindowFromJson(const nlohmann::json& arguments) {
  if (!arguments.is_object() || !arguments.contains("times") || !arguments["times"].is_array()) return std::nullopt;
  ShootScheduleRequest window;
  window.title = arguments.value("title", std::string());
  std::int64_t last = 0;
  for (const auto& time : arguments["times"]) {
    if (!time.is_number_integer()) return std::nullopt;
    const auto ms = time.get<std::int64_t>();
    // Times may repeat but not go back: 1000, 1000, 2000 passes and 1000, 900 is refused. The
    // first one is exempt, as `last` is still 0 and a time before the epoch would fail against it.
    if (!window.plannedTimes.empty() && ms < last) return std::nullopt;
    window.plannedTimes.push_back(base::DateTime::fromMillisecondsSinceEpoch(ms, true));
    last = ms;
  }
  if (window.plannedTimes.empty()) return std::nullopt;
  // A missing interval becomes a JSON null, which the integer test below rejects together with
  // fractions and texts.
  const auto interval = arguments.value("intervalMs", nlohmann::json());
  if (!interval.is_number_integer() || interval.get<std::int64_t>() <= 0) return std::nullopt;
  window.interval = base::Duration({.milliseconds = interval.get<std::int64_t>()});
  // Leaving the anchor out is fine, but a present one must be an integer; even an explicit null
  // rejects the whole request.
  if (arguments.contains("anchorMs")) {
    if (!arguments["anchorMs"].is_number_integer()) return std::nullopt;
    window.anchorTime = base::DateTime::fromMillisecondsSinceEpoch(arguments["anchorMs"].get<std::int64_t>(), true);
  }
  return window;
}

// Makes the page reachable by its route name, with the schedule in JSON.
void registerEclipseScheduleRoute(platform::ui::RouteRegistry& registry) {
  registry.add(kEclipseScheduleRoute, [](const nlohmann::json& arguments) -> std::unique_ptr<platform::ui::Route> {
    std::optional<ShootScheduleRequest> window = shootingWindowFromJson(arguments);
    if (!window) {
      // Bad arguments throw, with the route's name in the message, instead of opening a page with
      // no shots in it.
      throw std::invalid_argument(std::string(kEclipseScheduleRoute) +
                                  ": the arguments hold no shooting window (title, ascending times, intervalMs)");
    }
    return std::make_unique<platform::ui::PageRoute>(buildScheduleRunnerPage(std::move(*window)),
                                                     platform::ui::RouteSettings{.name = kEclipseScheduleRoute});
  });
}

}  // namespace orvane::planning
