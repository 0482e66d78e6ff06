#include "aerospace/station_transits/ui/pass_shoot_planner.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "aerospace/station_transits/pass_alert.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_pass_shoot_run.h"
#include "aerospace/station_transits/ui/pass_shoot_panels.h"
#include "aerospace/station_transits/ui/pass_sky_path_view.h"
#include "aerospace/station_transits/ui/shoot_status_rows.h"
#include "aerospace/station_transits/ui/station_pass_card.h"
#include "aerospace/station_transits/ui/ticking_builder.h"
#include "common/backend/signed_in_user.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/sheets/result_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

l10n::cards::Messages messagesOf(const QWidget* view) { return l10n::cards::Messages(*common::appLocalizationsOf(view)); }

std::shared_ptr<camera::AstroCaptureSource> connectedSource() {
  const auto& source = camera::activeCaptureSource().value();
  return source && source->connected() ? source : nullptr;
}

QString secondsLabel(std::int64_t seconds) { return QString::number(seconds) + "s"; }

QLabel* dimLine(const QString& text, QWidget* parent) {
  const auto& theme = platform::ui::Theme::of(parent);
  auto* line = common::themedLabel(text, parent, 12.0 / theme.textSize(1.0), 400, theme.colors().dimText);
  line->setContentsMargins(0, 6, 0, 0);
  return line;
}

}  // namespace

PassShootPlanner::PassShootPlanner(StationPass pass, std::string title, QWidget* parent)
    : QWidget(parent),
      pass_(std::move(pass)),
      title_(std::move(title)),
      state_(createPassShootPlannerState(pass_)),
      confirm_(showShootConfirmation) {
  setObjectName("passShootPlanner");
  // The sky follows the pass while the planner is open.
  auto windows = std::make_shared<PassWindowSet>();
  windows->elements = pass_.elementSet;
  windows->latitude = pass_.siteLatitude;
  windows->longitude = pass_.siteLongitude;
  windows->windows = {{pass_.visibleSummary.visibleStart, pass_.visibleSummary.visibleEnd}};
  new PassSkyPathView(std::move(windows), this);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  listeners_.push_back(camera::activeCaptureSource().addListener([this] {
    syncPassShootRun();
    rebuild();
  }));
  auto& exposure = common::exposureSettings();
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &exposure.iso, &exposure.aperture, &common::lensFocalLengthMm(), &common::selectedCameraNotifier(),
           &armedPassNotifier()}) {
    listeners_.push_back(source->addListener([this] { rebuild(); }));
  }
  rebuild();
}

// The disposal removes the listeners only: an armed alert and a running
// capture live on.
PassShootPlanner::~PassShootPlanner() = default;

void PassShootPlanner::rebuild() {
  const l10n::cards::Messages messages = messagesOf(this);
  const bool armed = isArmedPass(key());
  std::vector<QWidget*> actions;
  // The shared remote button follows the camera remote, not the capture
  // source; this one is the capture source's: accent while it is connected
  // (the icon font has one style, so auto shoot on is not drawn filled).
  const auto& colours = platform::ui::Theme::of(this).colors();
  auto* remote = new QToolButton(this);
  remote->setObjectName("passRemoteButton");
  remote->setToolTip(q(messages.textAutoShoot()));
  remote->setAutoRaise(true);
  remote->setIcon(
      platform::ui::materialQIcon("settings_remote", connectedSource() ? colours.accent : colours.text, 24));
  remote->setIconSize(QSize(24, 24));
  remote->setFixedSize(40, 40);
  connect(remote, &QToolButton::clicked, this, [this] { togglePanel(); });
  actions.push_back(remote);
  actions.push_back(new common::ReminderBellButton(
      armed, q(armed ? messages.autoShootAlertStopTooltip() : messages.autoShootAlertStartTooltip()),
      [this] { platform::runDetached(togglePassAlert()); }, this));
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The camera panel, else the status strip while auto shoot is on.
  QWidget* collapsed = nullptr;
  if (state_.autoShootOn) {
    collapsed = new TickingBuilder(
        [this](bool, QWidget* host) -> QWidget* {
          const l10n::cards::Messages texts = messagesOf(host);
          const PassAutoShootStatus status = passAutoShootStatus();
          return new AutoShootStatusStrip(
              status.capturing, status.secondsToStart, q(texts.autoShootWaiting()),
              [texts](int seconds) { return q(texts.autoShootStartingIn(seconds)); }, q(texts.autoShootCapturing()),
              [this] { togglePanel(); }, host);
        },
        body);
  }
  const StationPassShotPlan plan = currentPassShotPlan(pass_, state_);
  auto* panel = new PassCameraPanel(
      {.autoShootOn = state_.autoShootOn,
       .armed = armed,
       .plan = plan,
       .planText = state_.autoShootOn ? std::optional(q(passPlanText(messages, plan))) : std::nullopt,
       .autoShootSection = [this](QWidget* host) { return buildAutoShootSection(host); },
       .cameraSettingsSection = [this](QWidget* host) { return buildCameraSettingsSection(host); }},
      body);
  column->addWidget(new common::CollapsibleContent(state_.panelOpen, panel, collapsed, body));
  auto* scroll = new QScrollArea(body);
  scroll->setObjectName("passShootPlannerList");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(buildBody(scroll));
  column->addWidget(scroll, 1);

  auto* page =
      new common::ToolPageScaffold({.title = q(messages.textAutoShoot()), .body = body, .actions = actions}, this);
  if (page_ != nullptr) {
    page_->hide();
    page_->deleteLater();
  }
  page_ = page;
  column_->addWidget(page_);
}

QWidget* PassShootPlanner::buildBody(QWidget* parent) {
  const l10n::cards::Messages messages = messagesOf(this);
  auto* list = new QWidget(parent);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  column->addWidget(new StationPassCard(
      pass_, {.onTap = {}, .embedded = false, .initiallyExpanded = true, .tappable = false, .withActions = false}, list));
  column->addSpacing(12);
  const StationPassShotPlan plan = currentPassShotPlan(pass_, state_);
  column->addWidget(new PassPlanSummaryCard(plan, passSafeShutter(pass_), list));
  if (const auto& build = passPreviewPort.get().buildPreview) {
    column->addSpacing(12);
    auto* vr = new QPushButton(QStringLiteral("VR  ") + q(messages.textPreviewInVr()), list);
    vr->setObjectName("passPreviewButton");
    connect(vr, &QPushButton::clicked, this, [this] { togglePreview(); });
    column->addWidget(vr);
    const std::optional<PassPreviewRequest> request = passPreviewRequest(pass_, plan);
    if (state_.previewOpen && request) {
      column->addSpacing(10);
      column->addWidget(build(*request, list));
    }
  }
  column->addSpacing(12);
  const base::Duration testExposure = state_.bulb ? base::Duration::seconds(10) : state_.frameLength;
  column->addWidget(new PassChecklistPanel(testExposure, currentShootRun(), list));
  column->addStretch(1);
  return list;
}

QWidget* PassShootPlanner::buildAutoShootSection(QWidget* parent) {
  const l10n::cards::Messages messages = messagesOf(this);
  QPointer<PassShootPlanner> self(this);
  auto* mode = new common::LabeledIconButton("timeline", q(messages.stationPassesShootModeTrail()), [self, messages] {
    if (!self) return;
    platform::runDetached(common::showChoiceSheet<PassShootMode>(
        self, self->state_.mode, {.labelOf = [messages](const PassShootMode&) {
          return q(messages.stationPassesShootModeTrail());
        }},
        [self](const PassShootMode& chosen) {
          if (self) self->state_.mode = chosen;
        },
        q(messages.stationTransitsShootPress()), {PassShootMode::trail}));
  });
  auto* shutter = new common::LabeledIconButton("shutter_speed", q(passShutterLabel(messages, state_)), [self, messages] {
    if (!self) return;
    std::vector<std::optional<int>> options{std::nullopt};
    for (int s = 1; s <= 30; ++s) options.emplace_back(s);
    const std::optional<int> current =
        self->state_.bulb ? std::nullopt : std::optional(static_cast<int>(self->state_.frameLength.inSeconds()));
    platform::runDetached(common::showChoiceSheet<std::optional<int>>(
        self, current, {.labelOf = [messages](const std::optional<int>& s) {
          return s ? secondsLabel(*s) : q(messages.stationPassesShootBulb());
        }},
        [self](const std::optional<int>& chosen) {
          if (self) self->chooseShutter(chosen);
        },
        q(messages.textShutter()), std::move(options)));
  });
  auto* lead = new common::LabeledIconButton("more_time", secondsLabel(state_.leadTime.inSeconds()), [self, messages] {
    if (!self) return;
    platform::runDetached(common::showChoiceSheet<int>(
        self, static_cast<int>(self->state_.leadTime.inSeconds()),
        {.labelOf = [](const int& s) { return secondsLabel(s); }},
        [self](const int& chosen) {
          if (self) self->chooseLeadTime(chosen);
        },
        q(messages.stationTransitsShootLeadTime()), passLeadTimeChoices()));
  });
  QWidget* footer = nullptr;
  if (state_.autoShootOn) {
    footer = dimLine(q(messages.stationPassesShootRecommendedShutter(recommendedShutterText(
                         messages, passSafeShutter(pass_), passWindowDuration(pass_, state_)))),
                     parent);
    footer->setObjectName("passRecommendedShutter");
  }
  return new common::SectionPanel({.icon = "settings_remote",
                                   .title = q(messages.textAutoShoot()),
                                   .on = state_.autoShootOn,
                                   .onToggle = [self](bool) {
                                     if (self) platform::runDetached(self->togglePassAutoShoot(self->state_.autoShootOn));
                                   },
                                   .showSwitch = true,
                                   .children = {mode, shutter, lead},
                                   .footer = footer},
                                  parent);
}

QWidget* PassShootPlanner::buildCameraSettingsSection(QWidget* parent) {
  const l10n::cards::Messages messages = messagesOf(this);
  QPointer<PassShootPlanner> self(this);
  const auto& exposure = common::exposureSettings();
  auto* aperture = new common::LabeledIconButton(
      "camera", q("f/" + common::formatNumberTrimmed(exposure.aperture.value())), [self, messages] {
        if (!self) return;
        platform::runDetached(common::showChoiceSheet<double>(
            self, common::exposureSettings().aperture.value(),
            {.labelOf = [](const double& f) { return q("f/" + common::formatNumberTrimmed(f)); }},
            [](const double& f) { common::setExposureApertureSnapped(f); }, q(messages.textAperture()),
            passFNumberChoices()));
      });
  auto* iso = new common::LabeledIconButton(
      "iso", q(messages.textIso() + " " + std::to_string(exposure.iso.value())), [self, messages] {
        if (!self) return;
        platform::runDetached(common::showChoiceSheet<std::int64_t>(
            self, common::exposureSettings().iso.value(),
            {.labelOf = [](const std::int64_t& v) { return QString::number(v); }},
            [](const std::int64_t& v) { common::setIsoSetting(v); }, q(messages.textIso()), passIsoChoices()));
      });
  auto* focal = new common::LabeledIconButton(
      "center_focus_strong", q(common::formatNumberTrimmed(common::lensFocalLengthMm().value()) + " mm"),
      [self, messages] {
        if (!self) return;
        // The desktop's placed numeric popup is not built: the choice sheet serves.
        platform::runDetached(common::showChoiceSheet<double>(
            self, common::lensFocalLengthMm().value(),
            {.labelOf = [](const double& mm) { return q(common::formatNumberTrimmed(mm) + " mm"); }},
            [](const double& mm) { common::setFocalLengthMm(mm); }, q(messages.textFocalLength()),
            passFocalLengthChoices()));
      });
  QWidget* footer = nullptr;
  if (const std::optional<double> mm = recommendedFocalForPass(pass_)) {
    footer = dimLine(q(messages.stationPassesShootFocalRecommendation(common::formatNumberTrimmed(*mm))), parent);
    footer->setObjectName("passFocalRecommendation");
  }
  return new common::SectionPanel({.icon = "photo_camera",
                                   .title = q(messages.eclipseExposureCameraSettings()),
                                   .alwaysShowBody = true,
                                   .onHelp = [self] {
                                     if (self) platform::runDetached(self->showCameraSettingsSheet());
                                   },
                                   .children = {aperture, iso, focal},
                                   .footer = footer},
                                  parent);
}

QCoro::Task<> PassShootPlanner::showCameraSettingsSheet() {
  const l10n::cards::Messages messages = messagesOf(this);
  QString body = q(messages.stationPassesShootSafeShutter(std::llround(passSafeShutter(pass_))));
  if (const std::optional<double> mm = recommendedFocalForPass(pass_)) {
    body += "\n\n" + q(messages.stationPassesShootFocalRecommendation(common::formatNumberTrimmed(*mm)));
  }
  const QString title = q(messages.eclipseExposureCameraSettings());
  const QString done = q(messages.actionDone());
  co_await common::showAdaptiveSheet(this, [title, body, done]() -> QWidget* {
    auto* sheet = new QWidget;
    sheet->setObjectName("passCameraSettingsSheet");
    const auto& colours = platform::ui::Theme::of(sheet).colors();
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    column->addWidget(common::themedLabel(title, sheet, 1.15, 700, colours.text));
    column->addWidget(common::themedLabel(body, sheet, 1.0, 400, colours.dimText));
    auto* close = common::accentButton(done, sheet);
    QObject::connect(close, &QPushButton::clicked, sheet, [sheet] {
      platform::ui::Route* route = platform::ui::Route::of(sheet);
      if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
    });
    column->addWidget(close);
    return sheet;
  });
}

void PassShootPlanner::togglePanel() {
  state_.panelOpen = !state_.panelOpen;
  rebuild();
}

void PassShootPlanner::togglePreview() {
  if (!passPreviewRequest(pass_, currentPassShotPlan(pass_, state_))) return;
  state_.previewOpen = !state_.previewOpen;
  rebuild();
}

void PassShootPlanner::chooseShutter(std::optional<int> seconds) {
  state_.bulb = !seconds.has_value();
  if (seconds) state_.frameLength = base::Duration::seconds(*seconds);
  syncPassShootRun();
  rebuild();
}

void PassShootPlanner::chooseLeadTime(int seconds) {
  state_.leadTime = base::Duration::seconds(seconds);
  syncPassShootRun();
  rebuild();
}

QCoro::Task<> PassShootPlanner::togglePassAlert() {
  QPointer<PassShootPlanner> self(this);
  if (isArmedPass(key())) {
    co_await disarmPassAlert();
  } else {
    const l10n::cards::Messages messages = messagesOf(this);
    co_await armPassAlert(key(), messages.stationPassesShootAlertBody(2), title_);
    platform::services::playHaptic(platform::services::HapticKind::success);
  }
  if (self) self->syncPassShootRun();
}

QCoro::Task<> PassShootPlanner::togglePassAutoShoot(bool currentlyOn) {
  QPointer<PassShootPlanner> self(this);
  if (currentlyOn) {
    state_.autoShootOn = false;
    state_.confirmedCamera = nullptr;
    syncPassShootRun();
    rebuild();
    co_return;
  }
  if (!common::isStaffUser()) co_return;
  const std::shared_ptr<camera::AstroCaptureSource> source = connectedSource();
  if (!source) {
    // Confirmation follows when a camera connects.
    state_.autoShootOn = true;
    syncPassShootRun();
    rebuild();
    co_return;
  }
  const StationPassShotPlan plan = currentPassShotPlan(pass_, state_);
  co_await common::ensureTimeSync();
  if (!self) co_return;
  const bool confirmed = co_await confirmPassAutoShoot(source, plan);
  if (!self || !confirmed || !common::isStaffUser()) co_return;
  self->state_.autoShootOn = true;
  self->state_.confirmedCamera = source;
  self->syncPassShootRun();
  platform::services::playHaptic(platform::services::HapticKind::success);
  self->rebuild();
}

void PassShootPlanner::syncPassShootRun() {
  const std::shared_ptr<camera::AstroCaptureSource> source = connectedSource();
  if (common::isStaffUser() && state_.autoShootOn && source && source != state_.confirmedCamera) {
    // One sheet at a time; the next change after it reconciles again.
    if (!reconfirming_) platform::runDetached(reconfirmForCamera(source));
    return;
  }
  reconcileShootRun(key(), camera::activeCaptureSource().value(),
                    state_.autoShootOn ? std::optional(currentPassShotPlan(pass_, state_)) : std::nullopt);
}

QCoro::Task<> PassShootPlanner::reconfirmForCamera(std::shared_ptr<camera::AstroCaptureSource> source) {
  QPointer<PassShootPlanner> self(this);
  reconfirming_ = true;
  const StationPassShotPlan plan = currentPassShotPlan(pass_, state_);
  co_await common::ensureTimeSync();
  if (!self) co_return;
  const bool confirmed = co_await confirmPassAutoShoot(source, plan);
  if (!self) co_return;
  self->reconfirming_ = false;
  if (confirmed) {
    self->state_.confirmedCamera = source;
    platform::services::playHaptic(platform::services::HapticKind::success);
  } else {
    self->state_.autoShootOn = false;
  }
  reconcileShootRun(self->key(), camera::activeCaptureSource().value(),
                    self->state_.autoShootOn ? std::optional(plan) : std::nullopt);
  self->rebuild();
}

QCoro::Task<bool> PassShootPlanner::confirmPassAutoShoot(std::shared_ptr<camera::AstroCaptureSource> source,
                                                         StationPassShotPlan plan) {
  const l10n::cards::Messages messages = messagesOf(this);
  const auto& colours = platform::ui::Theme::of(this).colors();
  const auto count = static_cast<std::int64_t>(plan.frames.size());
  const QString headline = q(count > 1 ? messages.stationPassesShootHeadlineSplit(count)
                                       : messages.stationPassesShootHeadlineSingle());
  std::string camera = source->displayName() + " · " + source->detailText();
  if (source->batteryPercent()) camera += " · " + std::to_string(*source->batteryPercent()) + "%";
  std::vector<ShootConfirmationLine> lines{{q(camera)}, {q(passPlanText(messages, plan))}};
  const double safe = passSafeShutter(pass_);
  if (safe < static_cast<double>(plan.frameLength.inSeconds())) {
    lines.push_back({q(messages.stationPassesShootOverexposureCaution(plan.frameLength.inSeconds(), std::llround(safe))),
                     colours.statusCaution});
  }
  if (source->bracketDriveLocked()) lines.push_back({q(messages.stationTransitsShootBracketStuck()), colours.statusBad});
  lines.push_back({q(messages.stationPassesShootDriveReminder()), colours.statusCaution});
  lines.push_back({q(messages.stationPassesShootChecklist())});
  co_return co_await confirm_(this, q(messages.actionCancel()), headline, std::move(lines),
                              q(messages.eclipseShootStart()), q(messages.eclipseShootDialogTitle()));
}

QCoro::Task<> openPassShootPlanner(const QWidget* context, StationPass pass, std::string title) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
  if (navigator == nullptr) throw std::logic_error("the pass shoot planner needs a navigator");
  co_await navigator->push(std::make_unique<platform::ui::PageRoute>(
      new PassShootPlanner(std::move(pass), std::move(title), navigator),
      platform::ui::RouteSettings{.name = "aerospace.pass_shoot_planner"}));
}

}  // namespace orvane::aerospace
