/*
 * Shows the timelapse sheet and passes the user's presses on to AdaptiveTimelapsePanelState. The
 * panel keeps no choices of its own: a press changes the state or starts one of its coroutines,
 * the state notifies, and rebuild() replaces all views from the new values. Changes of the shared
 * ramping settings and of the language take the same path. The first camera read starts when the
 * panel is first shown. Since views are replaced and the panel may vanish during a wait, callbacks
 * hold guarded pointers, and the choosers also hold the state itself.
 */
#include "planning/exposure/timelapse/ui/adaptive_timelapse_panel.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "planning/exposure/timelapse/ramping_range_values.h"
#include "planning/exposure/timelapse/ui/camera_state_card.h"
#include "planning/exposure/timelapse/ui/exposure_priorities_sheet.h"
#include "planning/exposure/timelapse/ui/focus_reminder_row.h"
#include "planning/exposure/timelapse/ui/panel_action_bar.h"
#include "planning/exposure/timelapse/ui/panel_section_label.h"
#include "planning/exposure/timelapse/ui/pretest_result_card.h"
#include "planning/exposure/timelapse/ui/ramping_range_editor.h"
#include "planning/exposure/timelapse/ui/ramping_ranges_card.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The result card stops this far below the top of the view (a fraction of
// its height), in 250 ms, easing out.
constexpr double kResultScrollAlignment = 0.08;
constexpr int kResultScrollMs = 250;

// The lookup result is dereferenced unchecked, so the widget must already sit below a localization
// scope; rebuild() tests for one before it comes here.
l10n::cards::Messages cardTexts(const QWidget* context) {
  return l10n::cards::Messages(*common::appLocalizationsOf(context));
}

// A tile that shows the current choice and opens its chooser.
QPushButton* choiceTile(const std::string& text, QWidget* parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const auto& colors = theme.colors();
  // "&" in a label ("Sky & Clouds") is text, not a mnemonic.
  QString label = qs(text);
  label.replace(QStringLiteral("&"), QStringLiteral("&&"));
  auto* tile = new QPushButton(label + QStringLiteral("  ") + platform::ui::materialIcon("chevron_right"), parent);
  tile->setMinimumHeight(44);
  tile->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; background: %1;"
                                     " border: 1px solid %2; border-radius: 12px; color: %3; }")
                          .arg(colors.surface.name(), colors.border.name(), colors.text.name()));
  return tile;
}

std::string joinedPriorityLabels(const l10n::cards::Messages& texts,
                                 const std::set<TimelapseExposurePriority>& priorities) {
  std::string joined;
  // The set orders its members as the member list does.
  for (TimelapseExposurePriority priority : priorities) {
    // The separator goes in front of each label but the first, so a single priority stands alone
    // and an empty set gives an empty text.
    if (!joined.empty()) joined += " · ";
    joined += priorityLabel(texts, priority);
  }
  return joined;
}

}  // namespace

// The two day and night subjects come from a different message catalogue than the two moon
// subjects, so both must be reachable from the context widget.
std::string timelapseSubjectLabel(const QWidget* context, TimelapseSubject subject) {
  switch (subject) {
    case TimelapseSubject::dayToNight:
      return l10n::viviz::Messages(*common::appMessagesOf(context)).adaptiveTlSubjectDayNight();
    case TimelapseSubject::nightToDay:
      return l10n::viviz::Messages(*common::appMessagesOf(context)).adaptiveTlSubjectNightDay();
    case TimelapseSubject::moonrise:
      return cardTexts(context).textMoonrise();
    case TimelapseSubject::moonset:
      return cardTexts(context).textMoonset();
  }
  return {};
}

std::string preparationBlockerMessage(const QWidget* context, PreparationBlocker blocker,
                                      std::optional<camera::CameraBrand> brand,
                                      const std::optional<CameraExposureReadiness>& readiness) {
  const l10n::cards::Messages texts = cardTexts(context);
  switch (blocker) {
    case PreparationBlocker::readingCamera:
      return texts.adaptiveTlReadingCamera();
    case PreparationBlocker::probeFailed:
      return texts.adaptiveTlProbeFailed();
    case PreparationBlocker::manualExposure:
      return texts.adaptiveTlSetManualMode();
    case PreparationBlocker::manualFocus:
      // The readiness may be absent when this is called on its own; the message then shows a dash
      // for the focus mode.
      return focusNotManualMessage(texts, readiness ? readiness->focusModeName : std::nullopt);
    case PreparationBlocker::jpegUnavailable:
      // Sony bodies get setup instructions of their own; the other brands get the general text
      // that the JPEG return is not verified.
      return brand == camera::CameraBrand::sony ? texts.adaptiveTlSonyJpegSetup() : texts.adaptiveTlJpegUnverified();
    case PreparationBlocker::unsupportedBrand:
      return texts.adaptiveTlUnsupportedBrand();
  }
  return {};
}

AdaptiveTimelapsePanel::AdaptiveTimelapsePanel(std::shared_ptr<AdaptiveTimelapsePanelState> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
  setObjectName(QStringLiteral("adaptiveTimelapsePanel"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  // Capturing this is enough here, because the handle is a member and the listener goes with the
  // panel.
  listening_ = state_->addListener([this] { rebuild(); });
  // The shared settings can change before the first build. There is nothing to refresh then, and
  // the first build reads the current values anyway.
  rangesListening_ = listenToRampingRanges([this] {
    if (body_) rebuild();
  });
  // The state is shared and can outlive the panel, for instance while a chooser still holds it, so
  // its callbacks check a guarded pointer.
  state_->onReadConfirmed = [self = QPointer<AdaptiveTimelapsePanel>(this)] {
    if (self) common::showSnackMessage(self, qs(cardTexts(self).camsetPullUnchanged()));
  };
  state_->onResultShown = [self = QPointer<AdaptiveTimelapsePanel>(this)] {
    if (!self) return;
    // The state notifies its listeners before it calls onResultShown, so the result card has only
    // just been created and has no final position yet. Scrolling waits until a frame has laid it
    // out; by then the panel may be gone, hence the second check.
    platform::FrameScheduler::instance().addPostFrameCallback([self] {
      if (self) self->scrollResultIntoView();
    });
    platform::FrameScheduler::instance().scheduleFrame();
  };
  // The texts need the messages above the sheet, so the views are built once
  // it has a parent (on show), and again on every change.
  if (parent) rebuild();
}

// Both callbacks are cleared and the state is closed, because another holder may keep it alive. A
// read or pretest still waiting for the camera then finds shown_ false and ends without touching
// the views. close() does not notify, so no rebuild starts during destruction.
AdaptiveTimelapsePanel::~AdaptiveTimelapsePanel() {
  state_->onReadConfirmed = {};
  state_->onResultShown = {};
  state_->close();
}

void AdaptiveTimelapsePanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A panel created without a parent skipped the build in its constructor and is built here.
  if (!body_) rebuild();
  // Show events come again whenever the widget is hidden and shown, but only the first one reads
  // the camera. It asks for no confirmation, as the user did not request this read.
  if (!readStarted_) {
    readStarted_ = true;
    platform::runDetached(state_->readCameraReadiness(false));
  }
}

void AdaptiveTimelapsePanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are fixed when the views are created, so a new language needs new views.
  if (event->type() == QEvent::LanguageChange && body_) rebuild();
}

// Replaces the whole content instead of updating single widgets, so each view has to show only the
// values it was created with. Anything that must survive a change, such as open details or the
// open range editor, therefore belongs in the state and not in a widget.
void AdaptiveTimelapsePanel::rebuild() {
  // Without a localization scope above the panel there are no texts to build with; body_ stays as
  // it was, and a later show event tries again if nothing has been built yet.
  if (!common::LocalizationScope::nearest(this)) return;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  const l10n::cards::Messages texts = cardTexts(this);
  const AdaptiveTimelapsePanelState& s = *state_;
  // Read before the old scroll area is torn down; the new one starts at the top and gets this
  // offset back once its body is in place.
  const int scrolledTo = scroll_ ? scroll_->verticalScrollBar()->value() : 0;

  // takeAt hands over the layout item, which is deleted at once, while its widget is deleted
  // later. The rebuild may be running inside a click handler of one of these very widgets, for
  // example the details toggle, and deleting the sender there would crash on return.
  while (QLayoutItem* item = layout_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // Cleared because a new card is created only when there is a result; scrollResultIntoView must
  // not find the card of the previous build.
  resultCard_ = nullptr;
  // The callbacks below share this guarded pointer. Those that start a coroutine run it detached,
  // since a click handler cannot wait for it.
  QPointer<AdaptiveTimelapsePanel> self(this);

  // 1. Header.
  auto* header = new QWidget(this);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(16, 14, 8, 8);
  auto* title = new QLabel(qs(texts.adaptiveTlTitle()), header);
  title->setObjectName(QStringLiteral("adaptiveTimelapseTitle"));
  title->setFont(theme.font(1.3, 700));
  info_ = new QToolButton(header);
  info_->setObjectName(QStringLiteral("adaptiveTimelapseInfo"));
  info_->setAutoRaise(true);
  info_->setFont(platform::ui::materialIconFont(theme.textSize(1.4)));
  info_->setText(platform::ui::materialIcon("info_outline"));
  info_->setToolTip(qs(texts.adaptiveTlHowTitle()));
  QObject::connect(info_, &QToolButton::clicked, this, [self] {
    if (self) platform::runDetached(self->showHowItWorks());
  });
  headerRow->addWidget(title, 1);
  headerRow->addWidget(info_);
  layout_->addWidget(header);

  // 2.-6. The scrolling body.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("adaptiveTimelapseScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setMinimumHeight(0);
  body_ = new QWidget(scroll_);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(16, 4, 16, 16);
  column->setSpacing(10);

  column->addWidget(new PanelSectionLabel(texts.adaptiveTlSubject(), body_));
  subjectTile_ = choiceTile(timelapseSubjectLabel(this, s.subject()), body_);
  subjectTile_->setObjectName(QStringLiteral("subjectTile"));
  QObject::connect(subjectTile_, &QPushButton::clicked, this, [self] {
    if (self) platform::runDetached(self->chooseSubject());
  });
  column->addWidget(subjectTile_);

  column->addWidget(new PanelSectionLabel(texts.adaptiveTlPriorities(), body_));
  prioritiesTile_ = choiceTile(joinedPriorityLabels(texts, s.priorities()), body_);
  prioritiesTile_->setObjectName(QStringLiteral("prioritiesTile"));
  QObject::connect(prioritiesTile_, &QPushButton::clicked, this, [self] {
    if (self) platform::runDetached(self->showPrioritiesSheet());
  });
  column->addWidget(prioritiesTile_);

  // The warning follows the chosen priorities, so it appears and goes with the rebuild that
  // setPriorities triggers.
  if (s.priorities().contains(TimelapseExposurePriority::sun)) {
    auto* warning = new QLabel(qs(texts.adaptiveTlSolarWarning()), body_);
    warning->setObjectName(QStringLiteral("solarWarning"));
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: %1;").arg(colors.statusCaution.name()));
    column->addWidget(warning);
  }

  CameraStateCardInputs cameraInputs{.brandName = s.camera().brandName,
                                     .intervalSeconds = s.camera().intervalSeconds,
                                     .readiness = s.readiness(),
                                     .reading = s.readingCamera(),
                                     .onRefresh = {}};
  // During a pretest the card gets no refresh action: a read would raise the state's change
  // counter, and the shot being taken would be thrown away on its return.
  if (!s.pretestRunning()) {
    cameraInputs.onRefresh = [self] {
      if (self) platform::runDetached(self->state_->readCameraReadiness(true));
    };
  }
  cameraCard_ = new CameraStateCard(std::move(cameraInputs), body_);
  column->addWidget(cameraCard_);

  // The values are a copy taken now; the listener set up in the constructor rebuilds the panel
  // when one of them changes. The open flag comes from the state, so an open editor is open again
  // after a rebuild.
  RampingRangesCardInputs rangeInputs{.intervalSeconds = s.camera().intervalSeconds,
                                      .values = currentRampingRangeValues(),
                                      .editorOpen = s.rangesEditorOpen(),
                                      .onToggle = [self] {
                                        if (self) self->state_->toggleRangesEditor();
                                      },
                                      .buildEditor = [](QWidget* parent) -> QWidget* {
                                        return new RampingRangeEditor(parent);
                                      }};
  rangesCard_ = new RampingRangesCard(std::move(rangeInputs), body_);
  column->addWidget(rangesCard_);

  // Before a successful read there is no readiness, and the row is told that focus is not manual.
  column->addWidget(new FocusReminderRow(s.readiness() && s.readiness()->manualFocus,
                                         [self] {
                                           // The camera remote shows its preview once the sheet is gone.
                                           if (self) common::closeSheetOrPop(self, "preview");
                                         },
                                         body_));

  // The card copies nothing back: its toggle changes detailsShown_ in the state, and the next
  // rebuild creates the card in its new form.
  if (s.pretestResult()) {
    resultCard_ = new PretestResultCard(*s.pretestResult(), s.priorities(), s.detailsShown(),
                                        [self] {
                                          if (self) self->state_->toggleDetails();
                                        },
                                        body_);
    column->addWidget(resultCard_);
  }
  column->addStretch(1);
  // The scroll area takes ownership of the body, so deleting the scroll area in the next rebuild
  // removes the cards with it.
  scroll_->setWidget(body_);
  layout_->addWidget(scroll_, 1);
  scroll_->verticalScrollBar()->setValue(scrolledTo);

  // 7. Bottom bar.
  const std::optional<PreparationBlocker> blocker = s.blocker();
  PanelActionBarInputs bar;
  // While a test shot is running its label says enough, so a blocker that arises meanwhile is not
  // shown until the shot is over.
  if (blocker && !s.pretestRunning()) {
    bar.message = preparationBlockerMessage(this, *blocker, s.camera().brand, s.readiness());
    // Only a failed read and an unsupported brand are marked as warnings. The other blockers are a
    // read in progress or settings the user still has to change.
    bar.warning = *blocker == PreparationBlocker::probeFailed || *blocker == PreparationBlocker::unsupportedBrand;
  }
  bar.busy = s.readingCamera() || s.pretestRunning();
  // The label and the action both derive from the state's button(), so they cannot disagree. For
  // instance, checkCameraAgain always comes with readCameraAgain.
  switch (s.button()) {
    case PanelButton::takingTestShot: bar.label = texts.adaptiveTlTakingTestShot(); break;
    case PanelButton::testShotAndCheck: bar.label = texts.adaptiveTlTestShotCheck(); break;
    case PanelButton::retakeAndCheck: bar.label = texts.adaptiveTlRetakeCheck(); break;
    case PanelButton::checkCameraAgain: bar.label = texts.adaptiveTlCheckCameraAgain(); break;
    case PanelButton::pretestUnavailable: bar.label = texts.adaptiveTlPretestUnavailableButton(); break;
  }
  switch (s.buttonAction()) {
    case PanelButtonAction::runPretest:
      bar.action = [self] {
        if (self) platform::runDetached(self->state_->runJpegPretest());
      };
      break;
    case PanelButtonAction::readCameraAgain:
      bar.action = [self] {
        // The user asked for this read, so a successful one is confirmed with a message, unlike
        // the read on first show.
        if (self) platform::runDetached(self->state_->readCameraReadiness(true));
      };
      break;
    // The action stays empty, which leaves the button without effect.
    case PanelButtonAction::none:
      break;
  }
  actionBar_ = new PanelActionBar(std::move(bar), this);
  layout_->addWidget(actionBar_);
}

// The card's y position counts from the top of the scrolled body, the same scale as the scroll
// bar. With the card at 900 and a view 600 high, 8 percent is 48, so the target is 852. If the bar
// ends at 700, the clamp stops it there.
void AdaptiveTimelapsePanel::scrollResultIntoView() {
  if (!resultCard_ || !scroll_) return;
  QScrollBar* bar = scroll_->verticalScrollBar();
  const int target = std::clamp(
      resultCard_->y() - static_cast<int>(kResultScrollAlignment * scroll_->viewport()->height()), bar->minimum(),
      bar->maximum());
  // The scroll bar owns the animation, so a rebuild that deletes the bar midway ends the animation
  // too. Otherwise it deletes itself when it stops.
  auto* animation = new QPropertyAnimation(bar, "value", bar);
  animation->setDuration(kResultScrollMs);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  animation->setStartValue(bar->value());
  animation->setEndValue(target);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The choice is applied by the callback and not after the wait, so nothing of the panel is touched
// once the sheet has closed. Choosing the current subject again changes nothing, as setSubject
// returns early for it.
QCoro::Task<> AdaptiveTimelapsePanel::chooseSubject() {
  QPointer<AdaptiveTimelapsePanel> self(this);
  const std::vector<TimelapseSubject> subjects{TimelapseSubject::dayToNight, TimelapseSubject::nightToDay,
                                               TimelapseSubject::moonrise, TimelapseSubject::moonset};
  common::ChoiceText<TimelapseSubject> text{
      .labelOf = [self](const TimelapseSubject& subject) {
        return self ? qs(timelapseSubjectLabel(self, subject)) : QString();
      }};
  // Held by the callback as well, so a choice made while the panel is going away still reaches a
  // living state.
  std::shared_ptr<AdaptiveTimelapsePanelState> state = state_;
  co_await common::showChoiceSheet<TimelapseSubject>(
      this, state->subject(), std::move(text), [state](const TimelapseSubject& chosen) { state->setSubject(chosen); },
      qs(cardTexts(this).adaptiveTlSubject()), subjects);
}

QCoro::Task<> AdaptiveTimelapsePanel::showPrioritiesSheet() {
  QPointer<AdaptiveTimelapsePanel> self(this);
  std::shared_ptr<AdaptiveTimelapsePanelState> state = state_;
  // The sheet works on this copy; the state's priorities change only when a result comes back.
  const std::set<TimelapseExposurePriority> copy = state->priorities();
  common::AppModalSheetOptions options;
  options.scrollControlled = true;
  // Leaves part of the window visible above the sheet: a window 1000 high allows 820.
  if (window()) options.maxHeight = static_cast<int>(window()->height() * 0.82);
  // The messages are looked up on the panel beforehand, because the holder is created without a
  // parent and could not find them itself.
  const nlohmann::json result = co_await common::showAppModalSheet(
      [copy, messages = common::appLocalizationsOf(this)]() -> QWidget* {
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        QPointer<QWidget> guard(holder);
        layout->addWidget(new ExposurePrioritiesSheet(
            messages, copy,
            [guard](const std::set<TimelapseExposurePriority>& chosen) {
              // The sheet's result travels as JSON, so each priority is sent as its enum number.
              // kTimelapseExposurePriorities turns it back below and must therefore keep the order
              // of the enum.
              nlohmann::json indices = nlohmann::json::array();
              for (TimelapseExposurePriority priority : chosen) indices.push_back(static_cast<int>(priority));
              if (guard) common::closeSheetOrPop(guard, indices);
            },
            holder));
        return holder;
      },
      this, std::move(options));
  // A sheet that was dismissed without a choice gives no array, and the priorities stay as they
  // are. The panel is checked too, since it may have gone during the wait.
  if (!self || !result.is_array()) co_return;
  std::set<TimelapseExposurePriority> chosen;
  for (const nlohmann::json& index : result) {
    // Entries that are not whole numbers from 0 to 7 are skipped, which keeps the array access
    // within its eight members.
    if (index.is_number_integer() && index.get<int>() >= 0 &&
        index.get<int>() < static_cast<int>(kTimelapseExposurePriorities.size()))
      chosen.insert(kTimelapseExposurePriorities[static_cast<std::size_t>(index.get<int>())]);
  }
  // An empty choice is ignored, so this sheet cannot leave the timelapse without a priority.
  if (!chosen.empty()) state->setPriorities(std::move(chosen));
}

// The messages are captured from the panel before the page exists, because the page has no parent
// while it is being built. The page then needs nothing more from the panel.
QCoro::Task<> AdaptiveTimelapsePanel::showHowItWorks() {
  co_await common::showAdaptiveDialog(
      [messages = common::appLocalizationsOf(this)]() -> QWidget* {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("howThisWorksDialog"));
        const platform::ui::Theme& theme = platform::ui::Theme::of(page);
        const l10n::cards::Messages texts(*messages);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(20, 18, 20, 14);
        column->setSpacing(10);
        auto* title = new QLabel(qs(texts.adaptiveTlHowTitle()), page);
        title->setFont(theme.font(1.2, 700));
        column->addWidget(title);
        for (const std::string& paragraph : {texts.adaptiveTlHowSequence(), texts.adaptiveTlHowHighlights(),
                                             texts.adaptiveTlHowFocus(), texts.adaptiveTlHowSingleTest()}) {
          auto* text = new QLabel(qs(paragraph), page);
          text->setWordWrap(true);
          column->addWidget(text);
        }
        auto* close = new QPushButton(qs(texts.actionClose()), page);
        close->setObjectName(QStringLiteral("howThisWorksClose"));
        // With the page as context object the connection ends together with the page that the
        // handler closes.
        QObject::connect(close, &QPushButton::clicked, page, [page] { common::closeSheetOrPop(page); });
        column->addWidget(close, 0, Qt::AlignRight);
        return page;
      },
      this);
}

}  // namespace orvane::planning
