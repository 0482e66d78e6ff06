/*
 * Runs the page on which one predicted transit is armed, rehearsed and photographed. A change to a
 * capture setting goes into a field; syncTransitCapture() then passes target, source and settings
 * to the armed engine, and rebuild() makes the title-bar buttons and the body anew from the
 * fields. Listeners on the armed target, the capture source and the scan results lead into the
 * same calls. A rehearsal has an engine of its own on a shifted clock and moves the app's planning
 * time while it runs. Nothing is built before the first show, and coroutines and sheet callbacks
 * check the shared alive_ flag before they touch the page.
 */
#include "aerospace/station_transits/ui/station_transit_shoot_page.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "aerospace/station_transits/armed_transit_alerts.h"
#include "aerospace/station_transits/core/transit_capture_metadata.h"
#include "aerospace/station_transits/core/transit_capture_timing.h"
#include "aerospace/station_transits/rehearsal_moment.h"
#include "aerospace/station_transits/ui/alert_timeline.h"
#include "aerospace/station_transits/ui/capture_status_line.h"
#include "aerospace/station_transits/ui/framing_tracking_panel.h"
#include "aerospace/station_transits/ui/shoot_status_rows.h"
#include "aerospace/station_transits/ui/transit_shoot_panels.h"
#include "common/context/planning_context.h"
#include "common/format/body_names.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

using base::Duration;
using platform::services::HapticKind;

// Read in the constructor and written by setTrackingMount(); with another key the stored choice
// would no longer be found.
constexpr const char* kTrackingKey = "station_transit_shoot_tracking";
constexpr const char* kRouteName = "aerospace.station_transit_shoot";

QString q(const std::string& text) { return QString::fromStdString(text); }

// No source at all and a source that is not connected both count as false. It decides whether auto
// shoot may be switched on and whether the expanded card gets its auto shoot section.
bool connectedSource() {
  const auto& source = camera::activeCaptureSource().value();
  return source && source->connected();
}

// The title bar's remote-control button: the remote icon, filled while auto
// shoot is on, in the accent colour while the source is connected.
class RemoteToggleButton final : public QAbstractButton {
 public:
  RemoteToggleButton(bool filled, bool connected, const QString& tooltip, QWidget* parent)
      : QAbstractButton(parent), filled_(filled), connected_(connected) {
    setObjectName("transitRemoteButton");
    setToolTip(tooltip);
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& c = platform::ui::Theme::of(this).colors();
    QPainter p(this);
    p.setFont(platform::ui::materialIconFont(22));
    p.setPen(connected_ ? c.accent : c.dimText);
    // The icon font has one remote icon: the filled state sits on a soft disc.
    if (filled_) {
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(c.accentSoft);
      p.setPen(Qt::NoPen);
      // The 4-pixel inset leaves a disc 32 pixels wide on the 40-pixel button.
      p.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
      // The disc was drawn without a pen, but drawText() paints with the pen, so the icon's colour
      // has to be set again.
      p.setPen(connected_ ? c.accent : c.dimText);
    }
    p.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon("settings_remote"));
  }

 private:
  bool filled_;
  bool connected_;
};

// The alerts dialog: rehearse, cancel or start.
QCoro::Task<nlohmann::json> askAlerts(const QWidget* context, const QString& title, const QString& body,
                                      const QString& rehearse, const QString& cancel, const QString& start) {
  // The answer is the string "rehearse" or "start", or a null value for cancel, which matches
  // neither comparison in askAndArm(). The builder copies the texts, so it does not depend on the
  // caller's strings when it runs.
  return common::showAdaptiveDialog(
      [=] {
        auto* page = new QWidget();
        page->setObjectName("transitAlertsDialog");
        page->setMinimumWidth(380);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(24, 22, 24, 16);
        auto* heading = new QLabel(title, page);
        heading->setFont(platform::ui::Theme::of(context).font(1.2, 700));
        auto* paragraph = new QLabel(body, page);
        paragraph->setWordWrap(true);
        column->addWidget(heading);
        column->addWidget(paragraph);
        auto* row = new QHBoxLayout();
        row->addStretch(1);
        const auto answer = [page](nlohmann::json result) {
          // Looked up at the click because the dialog page has no parent or route while it is
          // being built. The isActive() test keeps a second click from removing a route that is
          // already on its way out.
          platform::ui::Route* route = platform::ui::Route::of(page);
          if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
        };
        for (const auto& [name, label, result] :
             {std::tuple{"rehearse", rehearse, nlohmann::json("rehearse")}, std::tuple{"cancel", cancel, nlohmann::json()},
              std::tuple{"start", start, nlohmann::json("start")}}) {
          auto* button = new QPushButton(label, page);
          button->setObjectName(name);
          QObject::connect(button, &QPushButton::clicked, page, [answer, result] { answer(result); });
          row->addWidget(button);
        }
        column->addLayout(row);
        return page;
      },
      context);
}

}  // namespace

// A slot that starts empty and is filled by assigning through the returned reference. While it is
// empty, rebuild() leaves the summary out of the page.
TransitShootSummaryBuilder& transitShootSummaryBuilder() {
  static TransitShootSummaryBuilder builder;
  return builder;
}

StationTransitShootPage::StationTransitShootPage(StationTransitShootRequest request, QWidget* parent)
    : QWidget(parent), request_(std::move(request)) {
  setObjectName("stationTransitShootPage");
  const double lens = common::lensFocalLengthMm().value();
  // The focal length must be positive and finite, as setShootFocalLength() also demands: a stored
  // 0, -50 or NaN gives 600, a stored 400 stays 400.
  focalMm_ = std::isfinite(lens) && lens > 0 ? lens : 600;
  // Picks up a scan result that arrived before this page was opened, under the same key that the
  // scan listener below stores it with.
  if (const auto it = camera::transitScanResults().find(transitCaptureSidecarKey(target()));
      it != camera::transitScanResults().end()) {
    scanResult_ = it->second;
  }
  const std::optional<bool> storedTracking = platform::Preferences::instance().getBool(kTrackingKey);

  auto* actions = new QWidget;
  actions_ = new QHBoxLayout(actions);
  actions_->setContentsMargins(0, 0, 0, 0);
  actions_->setSpacing(2);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 16);
  // The stretch stays the last item: rebuild() inserts the body at index 0, so the body keeps to
  // the top and the stretch takes the spare height.
  column_->addStretch(1);
  scroll->setWidget(content);
  scaffold_ = new common::ToolPageScaffold(
      {.body = scroll, .actions = {actions}, .titleSize = 1.15 * platform::ui::Theme::application().baseFontSize()});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold_);

  // Arming or disarming can come from outside this page, and it changes the bell, the shown engine
  // and whether the leads can be edited.
  armedListener_ = armedTransitTarget().addListener([this] { rebuild(); });
  sourceListener_ = camera::activeCaptureSource().addListener([this] { syncTransitCapture(); });
  scanListener_ = camera::latestTransitScanResult().addListener([this] {
    const auto& latest = camera::latestTransitScanResult().value();
    if (!latest) return;
    // Stored whichever transit it belongs to, so that the page of another transit finds its result
    // when it opens. The redraw is for this page's own key.
    camera::transitScanResults()[latest->key] = *latest;
    if (latest->key == transitCaptureSidecarKey(target())) {
      scanResult_ = latest;
      rebuild();
    }
  });
  // A stored tracking choice that differs is the page's from the start, and
  // an armed engine of this transit follows it.
  if (storedTracking && *storedTracking != trackingMount_) {
    trackingMount_ = *storedTracking;
    // The rebuild() inside this call returns at once here, since nothing is built before the first
    // show; the engine still gets the settings.
    syncTransitCapture();
  }
}

void StationTransitShootPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (built_) return;
  // Texts come from the localisation above the page: it is built once shown.
  built_ = true;
  scaffold_->setTitle(q(l10n::cards::Messages(*common::appLocalizationsOf(this)).textAutoShoot()));
  // built_ has to be true by now, because rebuild() does nothing while it is false.
  rebuild();
  // The title bar places its title beside the actions it holds now.
  QResizeEvent placed(scaffold_->size(), scaffold_->size());
  // Sent rather than posted, so the title is placed before this show event returns. Old and new
  // size are equal: the event exists to run the scaffold's placing code, not to change its size.
  QCoreApplication::sendEvent(scaffold_, &placed);
}

StationTransitShootPage::~StationTransitShootPage() {
  *alive_ = false;
  // Dropped before the engine is disposed of, so that a phase change during disposal cannot call
  // rebuild() on a page that is being destroyed.
  rehearsalListener_ = {};
  if (rehearsalEngine_) disposeTransitCaptureEngine(*rehearsalEngine_);
  rehearsalTimer_.reset();
  setRehearsalMoment(std::nullopt);
  // The armed engine and alerts go on; a rehearsal's planning time comes back
  // after the current frame.
  if (savedPlanningTime_) {
    // The saved time is captured by value because the page no longer exists when the timer fires.
    QTimer::singleShot(0, [saved = *savedPlanningTime_] { common::context::setPlanningTime(saved, false); });
  }
}

TransitCaptureTarget StationTransitShootPage::target() const { return transitCaptureTargetOf(request_.prediction); }

// Worked out from the current focal length at each call instead of being stored, so
// captureDuration(), settings() and the texts follow a focal change without a refresh of their
// own.
double StationTransitShootPage::crossingSeconds() const {
  const StationTransitPrediction& p = request_.prediction;
  return captureCrossingSeconds(p.target == TransitTarget::moon, p.sunlit, p.durationS, focalMm_,
                                p.relativeRateDegPerS, p.motionAngleDeg);
}

Duration StationTransitShootPage::captureDuration() const { return captureWindowDuration(margin_, crossingSeconds()); }

// Auto shoot being off is expressed as capture mode `off`, while captureMode_ keeps the user's
// choice for the next time it is switched on. The values are positional, so their order must match
// the settings type.
TransitCaptureSettings StationTransitShootPage::settings() const {
  return {autoShoot_ ? captureMode_ : AirplaneCaptureMode::off, focalMm_, request_.prediction.angularSizeArcsec,
          trackingMount_, warmupLead_, captureDuration()};
}

// Compares the whole target, so alerts armed for another transit leave this page unarmed.
bool StationTransitShootPage::armed() const { return armedTransitTarget().value() == target(); }

// Outside a rehearsal the offset is empty and this is plain transitCaptureNow(), so the panels can
// be given the same clock callback in both states.
base::DateTime StationTransitShootPage::rehearsalNow() const {
  const base::DateTime now = transitCaptureNow();
  return rehearsalOffset_ ? now.add(*rehearsalOffset_) : now;
}

QString StationTransitShootPage::windowText() const {
  const auto catalogue = common::appLocalizationsOf(this);
  const auto window = transitCaptureWindow(request_.prediction.time, captureDuration());
  const auto format = common::formatContextOf(this);
  return q(l10n::cards::Messages(*catalogue).stationTransitsShootWindow(
      common::formatTimeWithSeconds(format, window.start.toLocal()),
      common::formatTimeWithSeconds(format, window.end.toLocal())));
}

QString StationTransitShootPage::crossingText() const {
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  const StationTransitPrediction& p = request_.prediction;
  const std::string crossing = crossingSecondsText(crossingSeconds());
  const std::string station = stationDisplayName(p.name);
  const std::int64_t margin = margin_.inSeconds();
  const std::int64_t total = captureDuration().inSeconds();
  // The sunlit Moon gets the text about crossing the frame, which names the focal length. The Sun,
  // an unlit transit of the Moon and the other bodies get the text about crossing the disc.
  if (p.target != TransitTarget::moon || !p.sunlit) {
    std::string body;
    if (p.target == TransitTarget::sun) {
      body = messages.stationTransitsSun();
    } else if (p.target == TransitTarget::moon) {
      body = messages.stationTransitsMoon();
    } else {
      body = common::localizedBodyName(common::formatContextOf(this), transitTargetLabel(p.target));
    }
    return q(messages.stationTransitsShootDiscCrossing(station, body, crossing, margin, total));
  }
  // The text takes whole millimetres, so a focal length of 599.6 reads as 600; the crossing time
  // still uses the unrounded value.
  return q(messages.stationTransitsShootFrameCrossing(std::llround(focalMm_), station, crossing, margin, total));
}

// There is no note when the request carries no second prediction or when sourceMismatch() reports
// nothing for the pair. The time in the note is the other source's, in local time.
std::optional<QString> StationTransitShootPage::sourceNote() const {
  if (!request_.otherSourcePrediction) return std::nullopt;
  const StationTransitPrediction& other = *request_.otherSourcePrediction;
  const auto mismatch = aerospace::sourceMismatch(request_.prediction.name, request_.prediction.time, other.name, other.time);
  if (!mismatch) return std::nullopt;
  const auto catalogue = common::appLocalizationsOf(this);
  return q(l10n::cards::Messages(*catalogue).stationTransitsShootSourceMismatch(
      mismatch->deltaText, mismatch->otherSource,
      common::formatTimeWithSeconds(common::formatContextOf(this), other.time.toLocal()), mismatch->suggestSeconds));
}

// None means that no scan result is known for this transit, which differs from a scan that found
// nothing and has its own text. A find without a frame count is shown as 0 frames.
std::optional<QString> StationTransitShootPage::scanText() const {
  if (!scanResult_) return std::nullopt;
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  if (!scanResult_->found) return q(messages.stationTransitsScanNone());
  const int frames = scanResult_->foundFrames.value_or(0);
  return q(scanResult_->stackedOutputs.empty() ? messages.stationTransitsScanFound(frames)
                                               : messages.stationTransitsScanFoundStacked(frames));
}

// A rehearsal's engine comes before the armed one. The armed engine is shared by the whole app, so
// it is shown here only when the armed target is this page's transit.
std::shared_ptr<TransitCaptureEngine> StationTransitShootPage::shownEngine() const {
  if (rehearsalEngine_) return rehearsalEngine_;
  return armed() ? armedCaptureEngine() : nullptr;
}

// The common end of each change to a capture setting. Fields must be updated before the call,
// since settings() reads them here. A running rehearsal's engine is not passed on; it was given
// its settings when it was made.
void StationTransitShootPage::syncTransitCapture() {
  syncArmedCaptureEngine(target(), camera::activeCaptureSource().value(), settings());
  rebuild();
}

void StationTransitShootPage::setCaptureMode(AirplaneCaptureMode mode) {
  rebuild();
  // An unchanged mode ends here: the page has been redrawn, but the armed engine is left alone.
  if (mode == captureMode_) return;
  captureMode_ = mode;
  syncTransitCapture();
}

void StationTransitShootPage::setCaptureMargin(Duration margin) {
  margin_ = margin;
  syncTransitCapture();
}

void StationTransitShootPage::setShootFocalLength(double focalMm) {
  // Zero, negative, infinite and NaN values are dropped and the earlier focal length stays,
  // because the crossing time and the engine settings are derived from it.
  if (!std::isfinite(focalMm) || focalMm <= 0) return;
  focalMm_ = focalMm;
  // Also becomes the app's lens focal length, which the constructor reads when the next shoot page
  // opens.
  common::setFocalLengthMm(focalMm);
  syncTransitCapture();
}

// The warm-up lead is part of settings() and reaches the engine. The ready lead is not: it serves
// the timeline, the framing panel and the start of a rehearsal.
void StationTransitShootPage::setLeads(Duration readyLead, Duration warmupLead) {
  readyLead_ = readyLead;
  warmupLead_ = warmupLead;
  syncTransitCapture();
}

void StationTransitShootPage::selectMarker(TransitAlertMarker marker) {
  selectedMarker_ = marker;
  rebuild();
}

void StationTransitShootPage::setTrackingMount(bool on) {
  trackingMount_ = on;
  syncTransitCapture();
  // Kept for the next page: the constructor reads this value and takes it over when it differs
  // from the default.
  platform::Preferences::instance().setBool(kTrackingKey, on);
}

void StationTransitShootPage::toggleSetupExpanded() {
  setupExpanded_ = !setupExpanded_;
  rebuild();
}

void StationTransitShootPage::toggleAutoShoot() {
  if (autoShoot_) {
    // Switching off needs no connection, so it also works after the source has dropped out. The
    // engine then gets mode `off`, while armed alerts stay armed.
    autoShoot_ = false;
    syncTransitCapture();
    return;
  }
  if (!connectedSource()) return;
  platform::runDetached(switchAutoShootOn());
}

QCoro::Task<> StationTransitShootPage::switchAutoShootOn() {
  // Copied into the coroutine before the first wait, because the member cannot be read once the
  // page is gone; the shared flag itself lives on.
  const std::shared_ptr<bool> alive = alive_;
  // Comes before auto shoot is switched on, so the engine gets its new mode after the time check
  // has ended.
  co_await common::ensureTimeSync();
  if (!*alive) co_return;
  autoShoot_ = true;
  syncTransitCapture();
  platform::services::playHaptic(HapticKind::success);
  // shownEngine() has nothing to show unless this transit is armed or rehearsed, so the user is
  // offered both now. With either already running, no dialog appears.
  if (!armed() && !rehearsing()) co_await askAndArm();
}

void StationTransitShootPage::toggleTransitAlerts() {
  // Tested before armed(), so a tap during a rehearsal ends the rehearsal and leaves armed alerts
  // as they are.
  if (rehearsing()) {
    stopRehearsal();
    return;
  }
  if (armed()) {
    platform::runDetached(disarmTransitAlerts());
    syncTransitCapture();
    return;
  }
  platform::runDetached(askAndArm());
}

QCoro::Task<> StationTransitShootPage::askAndArm() {
  const std::shared_ptr<bool> alive = alive_;
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  const nlohmann::json answer =
      co_await askAlerts(this, q(messages.eclipseExposureReminderTooltip()), q(messages.stationTransitsReminderExplain()),
                         q(messages.eclipseExposureReminderRehearse()), q(messages.actionCancel()),
                         q(messages.actionStart()));
  // The page can be closed while the dialog is open, and again while the alerts are being armed
  // below, so the flag is tested after each wait and before any member is used.
  if (!*alive) co_return;
  if (answer == "rehearse") {
    startRehearsal();
  } else if (answer == "start") {
    co_await armTransitAlerts(target(), messages.stationTransitsAlertBody(2), request_.headline.toStdString());
    if (!*alive) co_return;
    platform::services::playHaptic(HapticKind::success);
    // armed() is now expected to match this target, so the engine is handed the page's current
    // settings along with the new state.
    syncTransitCapture();
  }
}

void StationTransitShootPage::pickCaptureMargin() {
  rebuild();
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  std::vector<int> options(kCaptureMarginChoices.begin(), kCaptureMarginChoices.end());
  const QString caption = q(messages.stationTransitsShootMarginCaption());
  // The sheet can call these after this function has returned, when `messages` is gone, so they
  // hold the catalogue and the caption by value. The caption appears under the 2-second choice
  // alone.
  common::ChoiceText<int> text{.labelOf = [catalogue](const int& s) {
                                 return q(l10n::cards::Messages(*catalogue).stationTransitsShootMarginValue(s));
                               },
                               .subtitleOf = [caption](const int& s) { return s == 2 ? caption : QString(); }};
  // The sheet may report a choice after the page has been destroyed; the callback then ignores it.
  const std::shared_ptr<bool> alive = alive_;
  platform::runDetached(common::showChoiceSheet<int>(
      this, static_cast<int>(margin_.inSeconds()), std::move(text),
      [this, alive](const int& s) {
        if (*alive) setCaptureMargin(Duration::seconds(s));
      },
      q(messages.stationTransitsShootMargin()), std::move(options)));
}

void StationTransitShootPage::pickFocalLength() {
  rebuild();
  // The desktop's focal-length entry is the choice sheet over the fixed
  // ladder; the numeric popup slot is not installed in this application.
  const auto catalogue = common::appLocalizationsOf(this);
  std::vector<int> options(kFocalLengthChoices.begin(), kFocalLengthChoices.end());
  // The sheet works in whole millimetres, so 599.6 is passed as 600. focalMm_ itself keeps its
  // fraction until a choice is made.
  const int current = static_cast<int>(std::lround(focalMm_));
  const std::shared_ptr<bool> alive = alive_;
  platform::runDetached(common::showChoiceSheet<int>(
      this, current, common::ChoiceText<int>{.labelOf = [](const int& mm) { return QString::number(mm) + " mm"; }},
      [this, alive](const int& mm) {
        if (*alive) setShootFocalLength(mm);
      },
      q(l10n::cards::Messages(*catalogue).airplaneShootCompactFocal()), std::move(options)));
}

void StationTransitShootPage::startRehearsal() {
  if (rehearsing()) return;
  // The rehearsal starts this long before the predicted time: a ready lead of 60 s and a capture
  // of 5 s give 62.5 s. Halving in microseconds keeps the half second that whole seconds would
  // lose.
  const Duration lead = readyLead_ + Duration::microseconds(captureDuration().inMicroseconds() / 2);
  // The distance from the real clock to the rehearsed one. With a transit at 20:00:00, a lead of
  // 60 s and the real time 15:00:00, it is 4 h 59 min, so the rehearsed clock begins at 19:59:00.
  // It must be set before the engine is made, whose clock is rehearsalNow().
  rehearsalOffset_ = request_.prediction.time.subtract(lead).difference(transitCaptureNow());
  rehearsalEngine_ = std::make_shared<TransitCaptureEngine>(target(), camera::activeCaptureSource().value(), settings(),
                                                            [this] { return rehearsalNow(); });
  // The listener is stored in the engine itself, so an owning pointer in it would form a cycle
  // that keeps the engine alive.
  const std::weak_ptr<TransitCaptureEngine> weak = rehearsalEngine_;
  rehearsalListener_ = rehearsalEngine_->addListener([this, weak] {
    const auto engine = weak.lock();
    if (!engine) return;
    const TransitCapturePhase phase = engine->phase;
    // These three phases end a rehearsal. The result stays on the page for 3 seconds before
    // stopRehearsal() clears it.
    if (phase == TransitCapturePhase::done || phase == TransitCapturePhase::cameraGone ||
        phase == TransitCapturePhase::failed) {
      const std::shared_ptr<bool> alive = alive_;
      // The single-shot timer belongs to the engine's clock, so tests move it.
      rehearsalStopTimer_ = platform::ui::AnimationClock::current().callAfter(std::chrono::seconds(3), [this, alive, weak] {
        // The comparison keeps a late timer from stopping a newer rehearsal. The test for an
        // engine is needed as well: with the rehearsal over and its engine gone, both sides would
        // be null and compare equal.
        if (*alive && rehearsalEngine_ && rehearsalEngine_ == weak.lock()) stopRehearsal();
      });
    }
    rebuild();
  });
  setupExpanded_ = true;
  // Started after the listener is attached, so that the first phase changes are seen too.
  startTransitCaptureEngine(rehearsalEngine_);
  // Must be read before the first rehearsalTick(), which overwrites the planning time.
  savedPlanningTime_ = common::context::PlanningContext::instance().clock().pinnedTime();
  rehearsalTick();
  platform::services::playHaptic(HapticKind::medium);
  const auto catalogue = common::appLocalizationsOf(this);
  // Rounded up to whole minutes: a lead of 60 s is announced as 1 minute, 62 s as 2.
  const auto minutes = static_cast<std::int64_t>(std::ceil(static_cast<double>(lead.inSeconds()) / 60.0));
  common::showSnackMessage(this, q(l10n::cards::Messages(*catalogue).stationTransitsRehearsalStarted(minutes)), {},
                           std::chrono::seconds(4));
  rebuild();
}

void StationTransitShootPage::rehearsalTick() {
  const base::DateTime t = rehearsalNow();
  const auto window = transitCaptureWindow(request_.prediction.time, captureDuration());
  // The window is widened by 5 seconds on both sides, with the start included and the end not. A
  // window from 19:59:58 to 20:00:02 counts as inside from 19:59:53 until just before 20:00:07.
  const bool inside = !t.isBefore(window.start.subtract(Duration::seconds(5))) &&
                      t.isBefore(window.end.add(Duration::seconds(5)));
  // The planning time is shared by the app, so it moves at most once per rehearsed second, even
  // while the tick below runs ten times as often.
  if (!lastRehearsalTime_ || t.difference(*lastRehearsalTime_).inMilliseconds() >= 1000) {
    lastRehearsalTime_ = t;
    common::context::setPlanningTime(t.toLocal(), false);
  }
  // Set on each tick near the window, for views that need finer steps than the planning time
  // gives, and empty outside it.
  setRehearsalMoment(inside ? std::optional<base::DateTime>(t) : std::nullopt);
  // Each tick schedules the next, every 100 ms near the window and every second elsewhere. The
  // chain ends when the timer handle is reset, as stopRehearsal() and the destructor do.
  rehearsalTimer_ = platform::ui::AnimationClock::current().callAfter(
      inside ? std::chrono::milliseconds(100) : std::chrono::milliseconds(1000), [this] { rehearsalTick(); });
}

void StationTransitShootPage::stopRehearsal() {
  // Removed before the engine is disposed of; otherwise a last phase change could redraw the page
  // halfway through the stop or schedule another one.
  rehearsalListener_ = {};
  rehearsalStopTimer_.reset();
  if (rehearsalEngine_) disposeTransitCaptureEngine(*rehearsalEngine_);
  rehearsalTimer_.reset();
  lastRehearsalTime_.reset();
  rehearsalOffset_.reset();
  setRehearsalMoment(std::nullopt);
  if (savedPlanningTime_) common::context::setPlanningTime(*savedPlanningTime_, false);
  // Emptied after use, so the destructor does not set the same time a second time over a later
  // choice of the user.
  savedPlanningTime_.reset();
  // Released before the redraw, so that shownEngine() falls back to the armed engine or to none.
  rehearsalEngine_.reset();
  rebuild();
}

QWidget* StationTransitShootPage::buildAutoShootSection(QWidget* parent) {
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  const auto& colours = platform::ui::Theme::of(this).colors();
  // While alerts are armed or a rehearsal runs, the timeline is not editable and gets no callback
  // for the leads.
  const bool live = armed() || rehearsing();
  const auto& source = camera::activeCaptureSource().value();

  auto* body = new QWidget(parent);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(common::themedLabel(q(autoShoot_ ? messages.stationTransitsShootSwitchOn()
                                                     : messages.stationTransitsShootSwitchOff()),
                                        body, 0.85, 600, colours.dimText));
  auto* focal = new common::LabeledIconButton("photo_camera", QString::number(std::lround(focalMm_)),
                                              [this] { pickFocalLength(); }, body);
  focal->setObjectName("focalButton");
  // Without a source video counts as not available; the null test has to stay before the call on
  // the source.
  QWidget* mode = buildCaptureModeSelector(
      {.captureMode = captureMode_,
       .canRecordVideo = source && source->canRecordVideo(),
       .source = source,
       .onChange = [this](AirplaneCaptureMode m) { setCaptureMode(m); },
       .onRebuild = [this] { rebuild(); }},
      body);
  auto* margin = new common::LabeledIconButton(
      "unfold_more", q(messages.stationTransitsShootMarginValue(margin_.inSeconds())), [this] { pickCaptureMargin(); },
      body);
  margin->setObjectName("marginButton");
  column->addWidget(new ShootControlsRow(focal, mode, margin, body));
  AlertTimelineParams timeline{.readyLead = readyLead_,
                               .warmupLead = warmupLead_,
                               .captureDuration = captureDuration(),
                               .selectedMarker = selectedMarker_,
                               .editable = !live,
                               .onMarker = [this](TransitAlertMarker m) { selectMarker(m); },
                               .engine = shownEngine(),
                               .onLeads = {}};
  if (!live) timeline.onLeads = [this](Duration ready, Duration warm) { setLeads(ready, warm); };
  column->addWidget(new AlertTimeline(std::move(timeline), body));
  column->addWidget(new CaptureStatusLine(shownEngine(), body));

  common::SectionPanelParams section;
  section.icon = "settings_remote";
  section.title = q(messages.textAutoShoot());
  section.on = autoShoot_;
  section.showSwitch = true;
  section.alwaysShowBody = true;
  // The switch gets its callback while a source is connected, or while auto shoot is on so that it
  // can still be turned off. toggleAutoShoot() tests the connection again at the click.
  if (connectedSource() || autoShoot_) section.onToggle = [this](bool) { toggleAutoShoot(); };
  section.body = body;
  auto* panel = new common::SectionPanel(std::move(section), parent);
  panel->setObjectName("autoShootSection");
  return panel;
}

// Replaces the buttons and the whole body instead of updating them, so anything that must survive
// a redraw belongs in a field of the page, not in a panel.
void StationTransitShootPage::rebuild() {
  if (!built_) return;
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  const bool live = armed() || rehearsing();
  const auto& source = camera::activeCaptureSource().value();

  // takeAt() hands over the layout item, which is deleted at once. The widget is deleted later,
  // because a click on one of these very buttons may be what led here.
  while (QLayoutItem* item = actions_->takeAt(0)) {
    if (item->widget() != nullptr) item->widget()->deleteLater();
    delete item;
  }
  // Any source brings the button, connected or not; the connection decides its colour. A click
  // opens or closes the setup card and does not switch auto shoot.
  if (source) {
    auto* remote = new RemoteToggleButton(autoShoot_, source->connected(), q(messages.textAutoShoot()), nullptr);
    connect(remote, &QAbstractButton::clicked, this, [this] { toggleSetupExpanded(); });
    actions_->addWidget(remote);
  }
  auto* bell = new common::ReminderBellButton(
      live, q(live ? messages.autoShootAlertStopTooltip() : messages.autoShootAlertStartTooltip()),
      [this] { toggleTransitAlerts(); });
  bell->setObjectName("transitBellButton");
  actions_->addWidget(bell);

  if (body_ != nullptr) {
    // The old body may hold the control whose signal is being handled, so it too is deleted later.
    // Hiding it keeps it from showing beside the new one until then.
    column_->removeWidget(body_);
    body_->hide();
    body_->deleteLater();
  }
  // Built in place, so that every panel finds the page's scopes as it is made.
  body_ = new QWidget(column_->parentWidget());
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QWidget* setup = nullptr;
  // Expanded, the page shows the full setup card. Collapsed, it shows a one-line strip while auto
  // shoot is on and nothing otherwise.
  if (setupExpanded_) {
    setup = new TransitSetupCard({.source = source,
                                  .autoShoot = autoShoot_,
                                  .armedOrRehearsing = live,
                                  .captureMode = captureMode_,
                                  .scanText = scanText(),
                                  .clock = [this] { return rehearsalNow(); },
                                  .autoShootSection = connectedSource() ? buildAutoShootSection(body_) : nullptr},
                                 body_);
  } else if (autoShoot_) {
    const auto engine = shownEngine();
    const bool capturing = engine && engine->phase == TransitCapturePhase::capturing;
    std::optional<int> toStart;
    // Only a waiting engine has a countdown; in other phases, or with no engine, the strip gets
    // none. Seconds are rounded to the nearest, so 12.6 becomes 13.
    if (engine && engine->phase == TransitCapturePhase::waiting) {
      toStart = static_cast<int>(std::lround(engine->secondsToCaptureStart()));
    }
    setup = new AutoShootStatusStrip(
        capturing, toStart, q(messages.autoShootWaiting()),
        [catalogue](int s) { return q(l10n::cards::Messages(*catalogue).autoShootStartingIn(s)); },
        q(messages.autoShootCapturing()), [this] { toggleSetupExpanded(); }, body_);
  }
  if (setup != nullptr) column->addWidget(setup);

  auto* padded = new QWidget(body_);
  auto* panels = new QVBoxLayout(padded);
  panels->setContentsMargins(16, 16, 16, 16);
  panels->setSpacing(12);
  if (const TransitShootSummaryBuilder& summary = transitShootSummaryBuilder()) {
    panels->addWidget(summary(request_.prediction, request_.satelliteRef, padded));
  }
  // Gets the page's clock as a callback, so during a rehearsal it follows the rehearsed time and
  // not the real one.
  panels->addWidget(new FramingTrackingPanel({.prediction = request_.prediction,
                                              .trackingMount = trackingMount_,
                                              .onTrackingMount = [this](bool on) { setTrackingMount(on); },
                                              .focalMm = focalMm_,
                                              .setShootFocalLength = [this](double mm) { setShootFocalLength(mm); },
                                              .readyLead = readyLead_,
                                              .warmupLead = warmupLead_,
                                              .selectedMarker = selectedMarker_,
                                              .armedOrRehearsing = live,
                                              .clock = [this] { return rehearsalNow(); }},
                                             padded));
  panels->addWidget(new CaptureSummaryPanel({.source = source,
                                             .autoShoot = autoShoot_,
                                             .armedOrRehearsing = live,
                                             .captureMode = captureMode_,
                                             .captureSeconds = static_cast<int>(captureDuration().inSeconds()),
                                             .windowText = windowText(),
                                             .crossingText = crossingText(),
                                             .sourceNote = sourceNote()},
                                            padded));
  column->addWidget(padded);
  // Index 0 puts the body before the stretch that the constructor added.
  column_->insertWidget(0, body_);
}

void openStationTransitShootPage(const QWidget* from, const StationTransitPrediction& prediction,
                                 const std::optional<StationTransitPrediction>& otherSource,
                                 const TleRecord& satelliteRef, const QString& headline) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(from);
  // Without a navigator there is nothing to show the page on, so the call ends with a log line
  // before a page is created.
  if (navigator == nullptr) {
    platform::logLine("[station transits] no navigator to open the transit shoot page on");
    return;
  }
  auto* page = new StationTransitShootPage({prediction, otherSource, satelliteRef, headline});
  // The page is made without a parent and passed to the route. The push runs detached, so this
  // function returns without waiting for the page to close.
  platform::runDetached(navigator->push(
      std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = kRouteName})));
}

}  // namespace orvane::aerospace
