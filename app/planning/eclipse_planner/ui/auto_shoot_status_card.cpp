/*
 * Builds the Auto Shoot card out of the switch, its current run and the active capture source.
 * Listeners on these, on the time sync and, where the hook exists, on the camera link lead to
 * refresh(), which throws the old body away and lets rebuild() make a new one, instead of updating
 * labels in place. The flash overlay and the log button are children of the card itself, so they
 * outlive a body. Clicks go out through the callbacks in the options, and the card then reads the
 * state again. The switch is held by reference and must outlive the card.
 */
#include "planning/eclipse_planner/ui/auto_shoot_status_card.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "camera/astro_capture/astro_capture_source.h"
#include "camera/remote/camera_shoot_controller.h"
#include "camera/report/camera_report_button_state.h"
#include "camera/report/send_log_button.h"
#include "camera/search/camera_command_feedback.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/widgets/device/camera_status_header.h"
#include "common/widgets/device/ports.h"
#include "l10n/generated/cards_messages.h"
#include "planning/eclipse_planner/core/auto_shoot_camera_rows.h"
#include "planning/eclipse_planner/core/auto_shoot_header_state.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// snprintf cuts the text at 63 characters, so an extreme value loses digits instead of overrunning
// the buffer. 2.8 with one decimal gives "2.8", and 8 with none gives "8".
std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Whole when whole, else one decimal.
std::string wholeOrOneDecimal(double value) { return value == std::floor(value) ? fixed(value, 0) : fixed(value, 1); }

// " · BRK 3 × 1 EV" for the camera's own bracket; empty without one.
QString bracketSuffix(const std::optional<EclipseCameraLink>& link) {
  // A bracket of fewer than two frames counts as none.
  if (!link || !link->bracket || link->bracket->frames < 2) return {};
  QString suffix = QStringLiteral(" · BRK %1").arg(link->bracket->frames);
  // The step is left out when it is zero or negative: 3 frames with a step of 0.7 give " · BRK 3 ×
  // 0.7 EV", with a step of 0 just " · BRK 3".
  if (link->bracket->step > 0) suffix += q(" × " + wholeOrOneDecimal(link->bracket->step) + " EV");
  return suffix;
}

// Whether the source can take the run's exposures: its own answer, or the
// camera remote's shoot controller, which writes them through its camera.
bool controlsExposure(const camera::AstroCaptureSource& source) {
  if (source.canChangeSettings()) return true;
  // The hook may be empty, in which case the source's own refusal stands.
  const auto& isShootController = cameraRemoteHooksPort.get().isShootController;
  return isShootController && isShootController(source);
}

// A label that keeps to one line and ends a text too long with "…".
class OneLineLabel final : public QLabel {
 public:
  using QLabel::QLabel;
  // A width of zero lets the layout shrink the label below the length of its text; with QLabel's
  // own hint the text would hold the row open and there would be nothing to shorten.
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  // Replaces QLabel's painting. The text is shortened anew for the current width at each paint,
  // while text() keeps the full string.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
  }
};

// The switch, then a fresh look at the card: the camera's re-read may not
// be a change that anybody is told of.
QCoro::Task<> saveToCardThenRefresh(std::shared_ptr<camera::AstroCaptureSource> source,
                                    QPointer<AutoShootStatusCard> card) {
  // The coroutine holds its own shared pointer to the source across the wait. The card may be
  // destroyed meanwhile, so it is held weakly and tested before the refresh.
  co_await source->saveToCardOnly();
  if (card) card->refresh();
}

// Whole f-numbers lose their decimal: 8.0 is shown as f/8 and 5.6 as f/5.6. The frame's label is
// added when it has one.
std::string lastFrameText(const common::ExposureSetting& frame) {
  std::string text = common::formatExposureTime(frame.shutterSeconds) + " · f/" + wholeOrOneDecimal(frame.fNumber) +
                     " · ISO " + std::to_string(frame.iso);
  if (!frame.label.empty()) text += " · " + frame.label;
  return text;
}

}  // namespace

AutoShootStatusCard::AutoShootStatusCard(AutoShootSwitch& autoShoot, Options options, QWidget* parent)
    : QWidget(parent), autoShoot_(autoShoot), options_(std::move(options)) {
  setObjectName(QStringLiteral("autoShootStatusCard"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  // A child of the card and not of the body, so a rebuild leaves it in place. It lies over the
  // controls, hence the attribute that lets mouse events through to them.
  flash_ = new QWidget(this);
  flash_->setObjectName(QStringLiteral("autoShootFlash"));
  flash_->setAttribute(Qt::WA_TransparentForMouseEvents);
  flash_->setAttribute(Qt::WA_StyledBackground);
  flash_->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 90); border-radius: 12px;"));
  flash_->hide();
  switchListener_ = autoShoot_.addListener([this] { refresh(); });
  sourceListener_ = camera::activeCaptureSource().addListener([this] { refresh(); });
  timeSyncListener_ = common::timeSyncState().addListener([this] { refresh(); });
  // The camera's own state (its mode, where it saves) changes the rows.
  if (const auto& listen = cameraRemoteHooksPort.get().listenToCameraLink) {
    cameraListener_ = listen([this] { refresh(); });
  }
  rebuild();
}

void AutoShootStatusCard::refresh() {
  // A change told from inside the rebuild (a switch set up) waits for it.
  if (!rebuilding_) rebuild();
}

void AutoShootStatusCard::rebuild() {
  // While this is set refresh() does nothing, which keeps a listener that fires during the build
  // from starting a second one inside it. Each way out of this method has to clear it, or the card
  // would stop following its sources.
  rebuilding_ = true;
  // The old body may hold the control whose signal led here.
  if (body_ != nullptr) {
    // Deletion waits for the event loop, so without hiding it the old body would stay visible next
    // to the new one.
    body_->hide();
    body_->deleteLater();
  }
  // These pointed into the old body. Parts that this pass does not build stay null, which is what
  // the accessors report for them.
  header_ = nullptr;
  arm_ = nullptr;
  subtitle_ = nullptr;
  settings_ = nullptr;
  saveToCard_ = nullptr;
  clock_ = nullptr;
  body_ = new QWidget(this);
  bodyColumn_ = new QVBoxLayout(body_);
  bodyColumn_->setContentsMargins(0, 0, 0, 0);
  bodyColumn_->setSpacing(6);
  // Above the log button, which outlives the body.
  column_->insertWidget(0, body_);

  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  // A shared copy, so the source stays alive for the whole build even if the active one is
  // replaced.
  const std::shared_ptr<camera::AstroCaptureSource> source = camera::activeCaptureSource().value();
  const bool canConnect = static_cast<bool>(common::widgets::captureSourceActionsPort.get().connectCamera);
  // With no camera and no way to connect one the card is left empty: the body and the flash are
  // hidden and the log button is removed.
  if (!source && !canConnect) {
    body_->hide();
    flash_->hide();
    followReportButton(false);
    rebuilding_ = false;
    return;
  }
  // Null when there is no run or when it is of another type. The header then gets no countdown and
  // the status rows take their branch without a run.
  const auto* runner = dynamic_cast<const ShootPlanRunner*>(autoShoot_.runner());
  // The caller's clock comes first, then the switch's, then the system time.
  const base::DateTime now = options_.now         ? options_.now()
                             : autoShoot_.clock() ? autoShoot_.clock()()
                                                  : base::DateTime::now();

  if (autoShoot_.armed) {
    std::optional<double> secondsToNext;
    if (runner) {
      if (const auto next = runner->nextSlotTime()) {
        // Kept as a fraction of a second, so 2500 ms becomes 2.5; a slot already past gives a
        // negative number. autoShootHeaderState() decides what the header makes of it.
        secondsToNext = static_cast<double>(next->millisecondsSinceEpoch() - now.millisecondsSinceEpoch()) / 1000.0;
      }
    }
    const AutoShootHeaderState state =
        autoShootHeaderState(runner && runner->phase() == ShootRunState::firing, secondsToNext);
    QString line;
    switch (state.kind) {
      case AutoShootHeaderState::Kind::capturing:
        line = q(texts.autoShootCapturing());
        break;
      case AutoShootHeaderState::Kind::starting:
        line = q(texts.autoShootStartingIn(state.secondsLeft));
        break;
      case AutoShootHeaderState::Kind::waiting:
        line = q(texts.autoShootWaiting());
        break;
    }
    header_ = new QLabel(line, body_);
    header_->setObjectName(QStringLiteral("autoShootHeader"));
    header_->setFont(theme.font(1.0, 700));
    bodyColumn_->addWidget(header_);
  }

  std::optional<common::widgets::CameraStatusSource> status;
  if (source && source->connected()) {
    // The disconnect callback captures the shared pointer, so the source lives as long as the
    // header keeps that callback.
    status = common::widgets::CameraStatusSource{
        .connected = true,
        .displayName = q(source->displayName()),
        .linkLabel = q(source->linkLabel()),
        .batteryLevel = source->batteryPercent(),
        .disconnect = [source](QWidget*) { platform::runDetached(source->disconnect()); },
    };
  }
  bodyColumn_->addWidget(new common::widgets::CameraStatusHeader(
      status, common::widgets::cameraStatusHeaderTexts(this, bracketSuffix(currentEclipseCameraLink())), body_));

  const bool connected = source && source->connected();
  // An armed switch stays enabled even when the camera is gone or cannot take exposures. In the
  // form, where the control is shown without a camera too, this leaves a way to switch it off.
  addArmingControl(connected, (connected && controlsExposure(*source)) || autoShoot_.armed);

  const common::TimeSyncState sync = common::timeSyncState().value();
  QString clockText = q(texts.eclipseShootClockDevice());
  // A sync in progress hides the result of an earlier one. Without either, the text names the
  // device's clock.
  if (sync.running) {
    clockText = q(texts.eclipseShootClockSyncing());
  } else if (sync.lastSample) {
    // The sign of the offset is dropped: -120 ms and 120 ms both show as 120.
    clockText = q(texts.eclipseShootClockSynced(std::llabs(sync.lastSample->offset.inMilliseconds())));
  }
  clock_ = new QLabel(clockText, body_);
  clock_->setObjectName(QStringLiteral("autoShootClock"));
  clock_->setFont(theme.font(0.85));
  clock_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
  if (options_.onClockRow) {
    clock_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the press is picked up in eventFilter().
    clock_->installEventFilter(this);
  }
  bodyColumn_->addWidget(clock_);

  if (connected) addStatusRows();

  addDivider();
  auto* note = new QLabel(q(texts.eclipseShootBetaNote()), body_);
  note->setObjectName(QStringLiteral("autoShootBetaNote"));
  note->setWordWrap(true);
  note->setFont(theme.font(0.85));
  note->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
  bodyColumn_->addWidget(note);
  // Takes up the spare height, so the rows stay together at the top.
  bodyColumn_->addStretch(1);

  // A child created after its parent has been shown stays hidden until it is shown explicitly.
  body_->show();
  followReportButton(true);
  flash_->setVisible(autoShoot_.flashOn());
  flash_->setGeometry(rect());
  // The new body was created after the flash and would otherwise be stacked above it.
  flash_->raise();
  rebuilding_ = false;
}

// The presence of extraControls selects the form: a section row that appears even without a
// camera, with the switch disabled if canArm is false. Outside the form a missing camera means no
// switch at all, and arm_ stays null.
void AutoShootStatusCard::addArmingControl(bool connected, bool canArm) {
  const bool form = static_cast<bool>(options_.extraControls);
  if (!form && !connected) return;
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  arm_ = new QCheckBox(form ? QString() : q(texts.textAutoShoot()), body_);
  arm_->setObjectName(QStringLiteral("autoShootArm"));
  arm_->setChecked(autoShoot_.armed);
  arm_->setEnabled(canArm);
  // clicked comes from the user and not from setChecked(), so restoring the state above does not
  // call onArm. The box has already toggled itself by now; the refresh makes a new one from
  // autoShoot_.armed, so it shows what the switch really did, even if onArm changed nothing.
  connect(arm_, &QCheckBox::clicked, this, [this] {
    if (options_.onArm) options_.onArm();
    refresh();
  });
  if (!form) {
    addDivider();
    bodyColumn_->addWidget(arm_);
    addDivider();
    return;
  }
  auto* section = new QWidget(body_);
  section->setObjectName(QStringLiteral("autoShootSection"));
  auto* line = new QHBoxLayout(section);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  auto* icon = new QLabel(section);
  icon->setPixmap(platform::ui::materialIconPixmap("settings_remote", colors.accent, 20, devicePixelRatioF()));
  line->addWidget(icon, 0, Qt::AlignVCenter);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  auto* title = new QLabel(q(texts.textAutoShoot()), section);
  title->setFont(theme.font(1.0, 600));
  titles->addWidget(title);
  if (options_.subtitle) {
    subtitle_ = new OneLineLabel(*options_.subtitle, section);
    subtitle_->setObjectName(QStringLiteral("autoShootSubtitle"));
    subtitle_->setFont(theme.font(0.85));
    // The subtitle turns to the good colour as soon as a run exists, of whichever type; being
    // armed is not enough.
    const QColor ink = autoShoot_.runner() != nullptr ? colors.statusGood : colors.dimText;
    subtitle_->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
    titles->addWidget(subtitle_);
  }
  line->addLayout(titles, 1);
  if (options_.onOpenSettings) {
    auto* settings = new QToolButton(section);
    settings->setObjectName(QStringLiteral("autoShootSettings"));
    settings->setIcon(platform::ui::materialQIcon("tune", colors.dimText, 20));
    settings->setToolTip(q(texts.actionSettings()));
    settings->setAutoRaise(true);
    connect(settings, &QToolButton::clicked, this, [this] { options_.onOpenSettings(); });
    settings_ = settings;
    line->addWidget(settings, 0, Qt::AlignVCenter);
  }
  arm_->setParent(section);
  line->addWidget(arm_, 0, Qt::AlignVCenter);
  bodyColumn_->addWidget(section);
  // The builders run on every rebuild that gets here and receive the body as parent. They have to
  // return fresh widgets each time, because those parented to the old body are deleted with it.
  for (QWidget* control : options_.extraControls(body_)) bodyColumn_->addWidget(control);
  if (options_.extraRows) {
    for (QWidget* row : options_.extraRows(body_)) bodyColumn_->addWidget(row);
  }
}

void AutoShootStatusCard::addDivider() {
  auto* divider = new QFrame(body_);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(platform::ui::Theme::of(this).colors().border.name()));
  bodyColumn_->addWidget(divider);
}

// Keeps the button across rebuilds as long as the run stays the same, so its state survives the
// frequent refreshes. A different run, or a change to or from no run, replaces it. reportRun_ is
// just compared by address and never dereferenced.
void AutoShootStatusCard::followReportButton(bool shown) {
  const bool wanted = shown && camera::CameraReportButtonState::reportSenderAvailable();
  if (reportButton_ != nullptr && (!wanted || reportRun_ != autoShoot_.runner())) {
    reportButton_->hide();
    reportButton_->deleteLater();
    reportButton_ = nullptr;
  }
  if (!wanted || reportButton_ != nullptr) return;
  reportButton_ = new camera::SendLogButton(this);
  reportButton_->setObjectName(QStringLiteral("autoShootReportButton"));
  reportRun_ = autoShoot_.runner();
  column_->addWidget(reportButton_, 0, Qt::AlignLeft);
  reportButton_->show();
}

// Needs an active source, which it dereferences at once; rebuild() calls it just while one is
// connected.
void AutoShootStatusCard::addStatusRows() {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const std::shared_ptr<camera::AstroCaptureSource> source = camera::activeCaptureSource().value();
  // Without exposure control this one warning replaces all the other rows.
  if (!controlsExposure(*source)) {
    addRow(q(texts.eclipseShootNoExposureControl()), AutoShootRowTone::warning);
    return;
  }
  const auto* runner = dynamic_cast<const ShootPlanRunner*>(autoShoot_.runner());
  const auto* controller = dynamic_cast<const camera::CameraShootController*>(source.get());
  // Either answer is enough to lock the exposure. For a source that is not a shoot controller,
  // shutterSettable() decides alone.
  const bool exposureLocked =
      source->shutterSettable() == false || (controller != nullptr && controller->exposureWritable() == false);
  const camera::CameraExposureChoices axes =
      controller != nullptr ? controller->cameraChoiceValues() : camera::CameraExposureChoices{};
  switch (autoShootModeRow(exposureLocked, controller != nullptr, axes.shutterWritable, axes.apertureWritable)) {
    case AutoShootModeRow::apertureLocked:
      addRow(q(texts.eclipseShootApertureLocked()), AutoShootRowTone::error);
      break;
    case AutoShootModeRow::modeLocked:
      addRow(q(texts.eclipseShootModeLocked()), AutoShootRowTone::error);
      break;
    case AutoShootModeRow::none:
      break;
  }
  const bool bracketStuck = source->bracketDriveLocked();
  // Before a run exists the rows tell what could get in its way, including blocked autofocus,
  // which is not reported during a run. The progress and count rows below need a runner, hence the
  // early return.
  if (!runner) {
    if (controller != nullptr && controller->autofocusBlocking() == true) {
      addRow(q(texts.eclipseShootFocusBlocked()), AutoShootRowTone::error);
    }
    if (bracketStuck) addRow(q(texts.eclipseShootStuckBracket()), AutoShootRowTone::error);
    addFeedbackRow(source);
    if (autoShoot_.armed && !autoShoot_.windowOpen)
      addRow(q(texts.eclipseShootWaitingAlert()), AutoShootRowTone::warning);
    if (options_.burstInterval) {
      addRow(intervalStretchedText(texts, *options_.burstInterval), AutoShootRowTone::warning);
    }
    return;
  }
  if (bracketStuck) addRow(q(texts.eclipseShootStuckBracket()), AutoShootRowTone::error);
  addFeedbackRow(source);
  const base::DateTime now = options_.now ? options_.now() : autoShoot_.clock()();
  QString progress = QStringLiteral("%1 / %2").arg(runner->firedCount()).arg(runner->plannedCount());
  // A slot already past gets no countdown. The division drops the fraction: 2900 ms shows as 2,
  // and a slot due right now as 0.
  if (const auto next = runner->nextSlotTime(); next && *next >= now) {
    const std::int64_t seconds = (next->millisecondsSinceEpoch() - now.millisecondsSinceEpoch()) / 1000;
    progress += QStringLiteral(" · ") + q(texts.eclipseShootNextIn(seconds));
  }
  addRow(progress, AutoShootRowTone::text);
  if (const auto& last = runner->lastFired()) addRow(q(lastFrameText(*last)), AutoShootRowTone::text);
  if (runner->phase() == ShootRunState::cameraGone) {
    addRow(q(texts.eclipseShootCameraGone()), AutoShootRowTone::error);
  } else if (runner->phase() == ShootRunState::finished) {
    addRow(q(texts.eclipseShootFinished()), AutoShootRowTone::text, true);
  }
  // The number comes from maxOverrunMs() and the tone from overrunMs(). With 1500 and 0 the row
  // says 1.5 as a warning; with 1500 and 200 it says the same as an error.
  if (runner->maxOverrunMs() > 0) {
    addRow(q(texts.eclipseShootOverInterval(fixed(static_cast<double>(runner->maxOverrunMs()) / 1000.0, 1))),
           runner->overrunMs() < 1 ? AutoShootRowTone::warning : AutoShootRowTone::error);
  }
  if (runner->skippedCount() > 0)
    addRow(q(texts.eclipseShootSkipped(runner->skippedCount())), AutoShootRowTone::warning);
  if (runner->failedCount() > 0) addRow(q(texts.eclipseShootFailed(runner->failedCount())), AutoShootRowTone::error);
}

// autoShootFeedbackRow() picks the case from the run's need for photos and from where the source
// delivers them. The kind "none" returns before a row is made, so line is set by the time the
// button is added to it.
void AutoShootStatusCard::addFeedbackRow(const std::shared_ptr<camera::AstroCaptureSource>& source) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const AutoShootFeedbackRow row =
      autoShootFeedbackRow(options_.photoFeedback, source->deliversToComputer(), source->framesHeldForComputer());
  QWidget* line = nullptr;
  switch (row.kind) {
    case AutoShootFeedbackRow::Kind::none:
      return;
    case AutoShootFeedbackRow::Kind::cardOnlyPlanned:
      line = addRow(q(texts.scheduleAeCardOnlyPlanned()), AutoShootRowTone::warning);
      break;
    case AutoShootFeedbackRow::Kind::hostCopy:
      line = addRow(q(texts.scheduleAeHostCopy()), AutoShootRowTone::warning);
      break;
    case AutoShootFeedbackRow::Kind::hostQueue:
      line = addRow(q(texts.scheduleAeHostQueue(row.count)), AutoShootRowTone::warning);
      break;
    case AutoShootFeedbackRow::Kind::sendsToHost:
      line = addRow(q(texts.eclipseShootSendsToHost()), AutoShootRowTone::error);
      break;
    case AutoShootFeedbackRow::Kind::hostQueueStall:
      line = addRow(q(texts.eclipseShootHostQueue(row.count)), AutoShootRowTone::error);
      break;
  }
  if (!row.offersCardOnly) return;
  auto* button = new QPushButton(q(texts.eclipseShootSaveToCard()), line);
  button->setObjectName(QStringLiteral("autoShootSaveToCard"));
  // The source is captured here, so the click acts on the camera that the row describes and not on
  // whichever is active by then.
  connect(button, &QPushButton::clicked, this, [this, button, source] {
    camera::runCameraAction(
        button, [source, card = QPointer<AutoShootStatusCard>(this)] { return saveToCardThenRefresh(source, card); });
  });
  line->layout()->addWidget(button);
  saveToCard_ = button;
}

// The check flag overrides the colour of the tone. Icons and the heavier font go to errors and
// checked rows; warnings differ from plain text by colour alone. The row is returned so that a
// caller can append a control to its layout.
QWidget* AutoShootStatusCard::addRow(const QString& text, AutoShootRowTone tone, bool check) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  auto* row = new QWidget(body_);
  row->setObjectName(QStringLiteral("autoShootRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(6);
  const bool error = tone == AutoShootRowTone::error;
  QColor colour = colors.text;
  if (error) colour = colors.statusBad;
  if (tone == AutoShootRowTone::warning) colour = colors.statusCaution;
  if (check) colour = colors.statusGood;
  if (error || check) {
    auto* icon = new QLabel(row);
    icon->setPixmap(
        platform::ui::materialIconPixmap(error ? "error" : "check_circle", colour, 16, devicePixelRatioF()));
    line->addWidget(icon, 0, Qt::AlignVCenter);
  }
  auto* label = new QLabel(text, row);
  label->setObjectName(QStringLiteral("autoShootRowText"));
  label->setWordWrap(true);
  label->setFont(theme.font(0.85, error || check ? 600 : 400));
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  line->addWidget(label, 1);
  bodyColumn_->addWidget(row);
  return row;
}

QStringList AutoShootStatusCard::rowTexts() const {
  QStringList rows;
  if (body_ == nullptr) return rows;
  // Rows are found by the object name that addRow() gives their labels, so renaming it there would
  // empty this list. The search goes through the whole body, nested widgets included.
  for (QLabel* label : body_->findChildren<QLabel*>(QStringLiteral("autoShootRowText"))) rows << label->text();
  return rows;
}

bool AutoShootStatusCard::eventFilter(QObject* watched, QEvent* event) {
  // Compared with the current label, so one left over from a replaced body no longer triggers the
  // callback. The release is consumed here.
  if (watched == clock_ && event->type() == QEvent::MouseButtonRelease && options_.onClockRow) {
    options_.onClockRow();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void AutoShootStatusCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The flash is in no layout, so its size has to follow the card by hand.
  flash_->setGeometry(rect());
}

void AutoShootStatusCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) refresh();
}

}  // namespace orvane::planning
