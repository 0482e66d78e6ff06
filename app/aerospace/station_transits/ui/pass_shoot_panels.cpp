#include "aerospace/station_transits/ui/pass_shoot_panels.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "aerospace/station_transits/pass_shoot_planner_state.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/ui/shoot_checklist.h"
#include "aerospace/station_transits/ui/shoot_run_progress_bar.h"
#include "aerospace/station_transits/ui/shoot_status_rows.h"
#include "aerospace/station_transits/ui/ticking_builder.h"
#include "camera/astro_capture/astro_capture_source.h"
#include "camera/astro_capture/capture_source_status.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/device/camera_status_header.h"
#include "common/widgets/device/device_panels.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

bool sourceConnected() {
  const auto& source = camera::activeCaptureSource().value();
  return source && source->connected();
}

// The summary card's and checklist's box: surfaceAlt, a border, radius 8.
void styleBox(QWidget* box) {
  const auto& colours = platform::ui::Theme::of(box).colors();
  box->setAttribute(Qt::WA_StyledBackground, true);
  box->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }")
                         .arg(box->objectName(), colours.surfaceAlt.name(QColor::HexArgb),
                              colours.border.name(QColor::HexArgb)));
}

std::int64_t frameSeconds(const StationPassShotPlan& plan) {
  return plan.frames.empty() ? 0 : plan.frames.front().end.difference(plan.frames.front().start).inSeconds();
}

}  // namespace

PassCameraPanel::PassCameraPanel(PassCameraPanelInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName("passCameraPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  ticking_ = new TickingBuilder([this](bool capturing, QWidget* host) { return build(capturing, host); }, this);
  column->addWidget(ticking_);
  sourceListener_ = camera::activeCaptureSource().addListener([this] { ticking_->rebuild(); });
}

QWidget* PassCameraPanel::build(bool capturing, QWidget* parent) const {
  const auto catalogue = common::appLocalizationsOf(parent);
  const l10n::cards::Messages messages(*catalogue);
  const auto& colours = platform::ui::Theme::of(parent).colors();
  const auto source = camera::activeCaptureSource().value();
  const bool connected = sourceConnected();

  auto* inner = new QWidget(parent);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(
      new common::CameraStatusHeader(camera::cameraStatusOf(source), common::cameraStatusHeaderTexts(inner), inner));
  if (connected) {
    column->addSpacing(6);
    if (inputs_.autoShootSection) column->addWidget(inputs_.autoShootSection(inner));
    column->addSpacing(6);
    if (inputs_.cameraSettingsSection) column->addWidget(inputs_.cameraSettingsSection(inner));
  }
  column->addSpacing(6);
  column->addWidget(new ShootClockRow([] { return common::syncedNow(); }, 0.85,
                                       [messages](std::int64_t ms) { return q(messages.eclipseShootClockSynced(ms)); },
                                       q(messages.eclipseShootClockSyncing()), q(messages.eclipseShootClockDevice()),
                                       inner));
  if (connected && inputs_.autoShootOn) {
    if (!inputs_.armed) {
      column->addWidget(noticeRow(q(messages.eclipseShootWaitingAlert()), colours.statusCaution, inner));
    } else if (inputs_.planText) {
      column->addWidget(noticeRow(*inputs_.planText, std::nullopt, inner));
    }
    if (source->bracketDriveLocked()) {
      column->addWidget(noticeRow(q(messages.stationTransitsShootBracketStuck()), colours.statusBad, inner));
    }
    if (inputs_.armed && !inputs_.plan.frames.empty()) {
      column->addSpacing(10);
      auto* bar = new ShootRunProgressBar(inputs_.plan, currentShootRun(), shootRunStripPort.get().paintStrip, inner);
      column->addWidget(bar);
    }
  }
  return new common::HighlightPanel(capturing, inner, QMargins(14, 12, 14, 12), QMargins(12, 4, 12, 8), parent);
}

PassPlanSummaryCard::PassPlanSummaryCard(const StationPassShotPlan& plan, double safeSeconds, QWidget* parent)
    : QWidget(parent) {
  setObjectName("passPlanSummaryCard");
  styleBox(this);
  const auto catalogue = common::appLocalizationsOf(parent);
  const l10n::cards::Messages messages(*catalogue);
  const auto& colours = platform::ui::Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(4);
  const auto count = static_cast<std::int64_t>(plan.frames.size());
  auto* headline = common::themedLabel(q(count < 2 ? messages.stationPassesShootHeadlineSingle()
                                                   : messages.stationPassesShootHeadlineSplit(count)),
                                       this, 1.0, 700, colours.text);
  headline->setObjectName("passPlanHeadline");
  column->addWidget(headline);
  const std::int64_t seconds = frameSeconds(plan);
  auto* line = common::themedLabel(q(count < 2 ? messages.stationPassesShootPlanSingle(seconds)
                                               : messages.stationPassesShootPlanSplit(count, seconds)),
                                   this, 12.0 / platform::ui::Theme::of(this).textSize(1.0), 400, colours.dimText);
  line->setObjectName("passPlanLine");
  column->addWidget(line);
  if (safeSeconds < static_cast<double>(plan.frameLength.inSeconds())) {
    auto* caution = common::themedLabel(
        q(messages.stationPassesShootOverexposureCaution(plan.frameLength.inSeconds(),
                                                         static_cast<std::int64_t>(std::llround(safeSeconds)))),
        this, 12.0 / platform::ui::Theme::of(this).textSize(1.0), 600, colours.statusCaution);
    caution->setObjectName("passPlanCaution");
    column->addWidget(caution);
  }
}

PassChecklistPanel::PassChecklistPanel(base::Duration testExposure, std::shared_ptr<StationPassShootRun> run,
                                       QWidget* parent)
    : QWidget(parent), testExposure_(testExposure), run_(std::move(run)) {
  setObjectName("passChecklistPanel");
  styleBox(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  rebuild();
  scheduleTick();
  sourceListener_ = camera::activeCaptureSource().addListener([this] { rebuild(); });
}

void PassChecklistPanel::scheduleTick() {
  ticker_ = platform::ui::AnimationClock::current().callAfter(std::chrono::seconds(1), [this] {
    if (run_) rebuild();
    scheduleTick();
  });
}

bool PassChecklistPanel::showsItems() const { return content_ != nullptr && content_->findChild<QWidget*>("checklistView"); }

void PassChecklistPanel::rebuild() {
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  const auto& colours = platform::ui::Theme::of(this).colors();
  auto* fresh = new QWidget(this);
  auto* column = new QVBoxLayout(fresh);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* title = common::themedLabel(q(messages.stationPassesShootChecklistTitle()), fresh, 1.0, 700, colours.text);
  title->setObjectName("passChecklistTitle");
  column->addWidget(title);
  if (!run_ || run_->plan.frames.empty() || secondsToFirstFrame(*run_) > 30) {
    const auto& exposure = common::exposureSettings();
    std::vector<ChecklistItem> items{
        {q(messages.stationPassesShootChecklistCameraExposure(common::formatNumberTrimmed(exposure.aperture.value()),
                                                             exposure.iso.value()))},
        {q(messages.stationPassesShootDriveReminder())},
        {q(messages.stationPassesShootChecklistDriveMode())},
        {q(messages.stationPassesShootChecklistTestShot())},
    };
    if (sourceConnected()) {
      // The shutter is pressed for the test exposure, as for one frame of the pass.
      const std::shared_ptr<camera::AstroCaptureSource> source = camera::activeCaptureSource().value();
      auto* testShot = new TimedCaptureButton(
          {.start = [source] { return source->startBurst(); },
           .stop = [source] { return source->stopBurst(); },
           .captureDuration = testExposure_,
           .deviceBusy = [source] { return !source->connected(); },
           .label = q(messages.stationPassesShootTestFireLabel()),
           .capturingLabel = q(messages.stationPassesShootTestFireFiring())},
          fresh);
      testShot->button()->setObjectName("testShotButton");
      items.back().trailing = testShot;
    }
    column->addWidget(new ChecklistView(std::move(items), fresh));
  }
  if (content_ != nullptr) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = fresh;
  layout()->addWidget(content_);
}

}  // namespace orvane::aerospace
