#include "planning/eclipse_planner/ui/auto_shoot_confirm_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "camera/astro_capture/astro_capture_source.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"
#include "planning/eclipse_planner/sequence/core/cadence_plan.h"
#include "planning/photo_calculators/camera/sensor_entries.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kClockOffsetShownMs = 200;

QString q(const std::string& text) { return QString::fromStdString(text); }

std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::vector<CadenceShot> cadenceShotsOf(const std::vector<common::ExposureSetting>& plan) {
  std::vector<CadenceShot> shots;
  shots.reserve(plan.size());
  for (const common::ExposureSetting& frame : plan) {
    shots.push_back({frame.time.millisecondsSinceEpoch(), frame.iso, frame.fNumber, frame.shutterSeconds});
  }
  return shots;
}

QColor toneColour(const QWidget* widget, AutoShootRowTone tone) {
  const auto& colors = platform::ui::Theme::of(widget).colors();
  switch (tone) {
    case AutoShootRowTone::warning:
      return colors.statusCaution;
    case AutoShootRowTone::error:
      return colors.statusBad;
    case AutoShootRowTone::text:
      break;
  }
  return colors.text;
}

void answer(QWidget* page, bool yes) {
  platform::ui::Route* route = platform::ui::Route::of(page);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, yes);
}

}  // namespace

QString intervalStretchedText(const l10n::cards::Messages& texts, const BurstInterval& burst) {
  const double interval = burst.intervalSeconds;
  const std::string intervalText = interval == std::floor(interval) ? fixed(interval, 0) : fixed(interval, 1);
  return q(texts.eclipseShootIntervalStretched(fixed(burst.burstNeedSeconds, 1), intervalText));
}

std::vector<AutoShootDialogRow> autoShootConfirmRows(const l10n::cards::Messages& texts,
                                                     const AutoShootConfirmInputs& inputs) {
  std::vector<AutoShootDialogRow> rows;
  const double frames = static_cast<double>(inputs.plan.size());
  rows.push_back({q(texts.eclipseScheduleDialogSize(storageSizeText(frames * inputs.frameMegabytes)))});
  const CadencePlan cadence = buildCadencePlan(cadenceShotsOf(inputs.plan));
  rows.push_back({q(texts.eclipseShootDialogDuration(std::llround(cadence.spanSeconds / 60.0)))});
  if (const camera::AstroCaptureSource* source = inputs.source) {
    std::string line = source->displayName() + " · " + source->linkLabel();
    if (const auto percent = source->batteryPercent()) line += " · " + std::to_string(*percent) + "%";
    rows.push_back({q(line)});
    if (source->bracketDriveLocked()) rows.push_back({q(texts.eclipseShootStuckBracket()), AutoShootRowTone::error});
  }
  if (inputs.burstInterval) {
    rows.push_back({intervalStretchedText(texts, *inputs.burstInterval), AutoShootRowTone::warning});
  }
  if (cadence.overrunGroups > 0) {
    rows.push_back({q(texts.eclipseShootDialogTight(cadence.overrunGroups)), AutoShootRowTone::text, true});
  }
  if (inputs.clockOffset) {
    const std::int64_t ms = inputs.clockOffset->inMilliseconds();
    if (std::llabs(ms) >= kClockOffsetShownMs) {
      const std::string offset = (ms >= 0 ? "+" : "-") + fixed(std::llabs(ms) / 1000.0, 2) + " s";
      rows.push_back({q(texts.eclipseShootClockOffset(offset)), AutoShootRowTone::warning});
    }
  }
  for (const AutoShootDialogRow& row : inputs.extraRows) rows.push_back(row);
  rows.push_back({q(texts.eclipseShootDialogChecklist())});
  return rows;
}

AutoShootConfirmDialog::Texts AutoShootConfirmDialog::textsFor(const l10n::cards::Messages& texts, int frames) {
  return {q(texts.eclipseShootDialogTitle()), q(texts.panoShots(frames)), q(texts.eclipseShootDialogAcknowledge()),
          q(texts.actionCancel()), q(texts.eclipseShootStart())};
}

AutoShootConfirmDialog::AutoShootConfirmDialog(Texts texts, std::vector<AutoShootDialogRow> rows, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("autoShootConfirmDialog"));
  setMinimumWidth(380);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(6);
  auto* title = new QLabel(texts.title, this);
  title->setObjectName(QStringLiteral("autoShootConfirmTitle"));
  title->setWordWrap(true);
  title->setFont(theme.font(1.2, 700));
  column->addWidget(title);
  auto* count = new QLabel(texts.shots, this);
  count->setObjectName(QStringLiteral("autoShootConfirmShots"));
  QFont countFont = theme.font(1.0, 600);
  countFont.setPixelSize(20);
  count->setFont(countFont);
  column->addWidget(count);
  bool acknowledgementNeeded = false;
  for (const AutoShootDialogRow& row : rows) {
    auto* line = new QLabel(row.text, this);
    line->setObjectName(QStringLiteral("autoShootConfirmRow"));
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(toneColour(this, row.tone).name()));
    column->addWidget(line);
    acknowledgementNeeded = acknowledgementNeeded || row.needsAcknowledgement;
  }
  if (acknowledgementNeeded) {
    column->addSpacing(10);
    acknowledge_ = new QCheckBox(texts.acknowledge, this);
    acknowledge_->setObjectName(QStringLiteral("autoShootAcknowledge"));
    connect(acknowledge_, &QCheckBox::toggled, this, [this] { followAcknowledgement(); });
    column->addWidget(acknowledge_);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = new QPushButton(texts.cancel, this);
  cancel_->setObjectName(QStringLiteral("autoShootConfirmCancel"));
  connect(cancel_, &QPushButton::clicked, this, [this] { answer(this, false); });
  buttons->addWidget(cancel_);
  start_ = new QPushButton(texts.start, this);
  start_->setObjectName(QStringLiteral("autoShootConfirmStart"));
  start_->setDefault(true);
  connect(start_, &QPushButton::clicked, this, [this] { answer(this, true); });
  buttons->addWidget(start_);
  column->addSpacing(10);
  column->addLayout(buttons);
  followAcknowledgement();
}

void AutoShootConfirmDialog::followAcknowledgement() {
  const bool checked = acknowledge_ == nullptr || acknowledge_->isChecked();
  start_->setEnabled(checked);
  if (acknowledge_ == nullptr) return;
  const auto& colors = platform::ui::Theme::of(this).colors();
  acknowledge_->setStyleSheet(
      QStringLiteral("QCheckBox { color: %1; } QCheckBox::indicator { width: 20px; height: 20px; }")
          .arg((checked ? colors.accent : colors.statusBad).name()));
}

QCoro::Task<bool> askAutoShootConfirmation(const QWidget* context, AutoShootConfirmInputs inputs) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(context));
  const int frames = static_cast<int>(inputs.plan.size());
  std::vector<AutoShootDialogRow> rows = autoShootConfirmRows(texts, inputs);
  QCoro::Task<nlohmann::json> shown =
      common::showAdaptiveDialog([dialogTexts = AutoShootConfirmDialog::textsFor(texts, frames),
                                  rows = std::move(rows)] { return new AutoShootConfirmDialog(dialogTexts, rows); },
                                 context);
  const nlohmann::json choice = co_await std::move(shown);
  co_return choice == true;
}

QCoro::Task<bool> armWithConfirmation(QWidget* view, AutoShootSwitch& autoShoot,
                                      AutoShootSwitch::PlanSupplier planSupplier,
                                      std::optional<BurstInterval> burstInterval,
                                      std::vector<AutoShootDialogRow> extraRows) {
  if (autoShoot.armed) {
    disarmAutoShoot(autoShoot);
    co_return false;
  }
  const std::shared_ptr<camera::AstroCaptureSource> source = camera::activeCaptureSource().value();
  if (!source || !source->connected()) co_return false;
  const QPointer<QWidget> shown(view);
  co_await common::ensureTimeSync();
  if (!shown) co_return false;
  std::vector<common::ExposureSetting> plan = planSupplier ? planSupplier() : std::vector<common::ExposureSetting>{};
  if (plan.empty()) {
    const l10n::cards::Messages texts(*common::appLocalizationsOf(view));
    common::showSnackMessage(view, q(texts.eclipseScheduleEmpty()), std::nullopt, std::chrono::seconds(4));
    co_return false;
  }
  const std::optional<common::CameraSensor>& camera = common::selectedCameraNotifier().value();
  AutoShootConfirmInputs inputs{
      .plan = std::move(plan),
      .source = source.get(),
      .frameMegabytes =
          estimateFileSizeMb(camera ? &*camera : nullptr, common::exposureSettings().captureFormat.value()),
      .burstInterval = burstInterval,
      .clockOffset = std::nullopt,
      .extraRows = std::move(extraRows),
  };
  if (const auto& sample = common::timeSyncState().value().lastSample) inputs.clockOffset = sample->offset;
  const bool yes = co_await askAutoShootConfirmation(view, std::move(inputs));
  if (!yes || !shown || !shown->isVisible()) co_return false;
  armAutoShoot(autoShoot);
  platform::services::playHaptic(platform::services::HapticKind::success);
  co_return true;
}

}  // namespace orvane::planning
