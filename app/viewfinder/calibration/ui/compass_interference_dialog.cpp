/*
 * Builds the card that reports a likely compass error and presents it, or a plain message card, in
 * an adaptive sheet. The dialog reads the heading accuracy and the AR mode once, then hands the
 * sheet a builder that creates the card. In AR mode the card's button closes the sheet and starts
 * the celestial calibration as a detached task. The asking widget is held through a QPointer,
 * because it can be destroyed while the sheet is open.
 */
#include "viewfinder/calibration/ui/compass_interference_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "common/context/device_attitude.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/core/async.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/theme.h"
#include "viewfinder/calibration/ui/celestial_calibration_run.h"
#include "viewfinder/calibration/ui/compass_figure_eight_hint.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

using platform::ui::Theme;

}  // namespace

CompassInterferenceCard::CompassInterferenceCard(const QWidget* textContext, int deviationDeg, bool arMode,
                                                 std::function<void()> onCalibrate, QWidget* parent)
    : CompassDialogCard(textContext, "explore_off", common::viewMessage(textContext, "title_compass_interference"),
                        parent) {
  setObjectName(QStringLiteral("compassInterferenceDialog"));
  const Theme& theme = Theme::of(this);
  deviation_ = addMessage(
      common::viewMessage(textContext, "message_compass_interference_deviation", {{"deviation", std::to_string(deviationDeg)}}),
      "compassDeviationMessage");
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background:%1").arg(theme.colors().border.name()));
  body()->addWidget(divider);
  addMessage(common::viewMessage(textContext, "message_compass_interference_figure_eight"), "compassFigureEightMessage");
  hint_ = new CompassFigureEightHint(this);
  body()->addWidget(hint_);
  // Outside AR mode the card is finished here: celestial_ and calibrate_ keep their null defaults,
  // so users of those accessors must check for null.
  if (!arMode) return;
  celestial_ = addMessage(common::viewMessage(textContext, "message_compass_interference_celestial"), "compassCelestialMessage");
  auto* calibrate = new QPushButton(common::viewMessage(textContext, "text_calibrate"), this);
  calibrate->setObjectName(QStringLiteral("compassCalibrateButton"));
  calibrate->setCursor(Qt::PointingHandCursor);
  calibrate->setFont(theme.font(1.0, 600));
  calibrate->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:18px;"
                                          "padding:8px 18px}")
                               .arg(platform::ui::withAlpha(theme.colors().accent, 0.22).name(QColor::HexArgb),
                                    theme.colors().accent.name()));
  // The card is the connection's context object, so the handler is dropped with it. The check
  // matters because calling an empty std::function throws.
  QObject::connect(calibrate, &QPushButton::clicked, this, [onCalibrate = std::move(onCalibrate)] {
    if (onCalibrate) onCalibrate();
  });
  calibrate_ = calibrate;
  body()->addWidget(calibrate, 0, Qt::AlignRight);
}

// Halves round away from zero, so 22.5 gives 23. The badge tests the unrounded value, so an
// accuracy of 15.3 raises the badge while the dialog reads 15.
int compassDeviationDeg(double headingAccuracyDeg) { return static_cast<int>(std::lround(headingAccuracyDeg)); }

QCoro::Task<> showCompassInterferenceDialog(const QWidget* context) {
  const int deviation = compassDeviationDeg(common::DeviceAttitude::instance().headingAccuracyDeg());
  const bool arMode = OverlayPreferences::instance().arMode;
  const QPointer<const QWidget> opener(context);
  co_await common::showAdaptiveSheet(
      context,
      [deviation, arMode, opener]() -> QWidget* {
        // The handler has to name the card that is still being constructed, so it captures a
        // shared slot that is filled once the constructor returns. The slot holds a QPointer and
        // thus reads null after the card is destroyed.
        auto shown = std::make_shared<QPointer<CompassInterferenceCard>>();
        auto* card = new CompassInterferenceCard(opener, deviation, arMode, [shown, opener] {
          if (*shown) common::closeSheetOrPop(*shown);
          platform::services::playHaptic(platform::services::HapticKind::light);
          // Starts from the opener rather than the card, which is being closed, and only while the
          // opener still exists. The click handler cannot await the task, so it runs detached.
          if (opener) platform::runDetached(startCelestialCalibration(opener));
        });
        *shown = card;
        return scrollingCompassSheet(card);
      },
      true, CompassDialogCard::kMaxWidth);
}

QCoro::Task<> showCalibrationMessage(const QWidget* context, QString message) {
  co_await common::showAdaptiveSheet(
      context,
      [message, opener = QPointer<const QWidget>(context)]() -> QWidget* {
        auto* card = new CompassDialogCard(opener, "warning_amber", common::viewMessage(opener, "text_calibration"));
        card->setObjectName(QStringLiteral("calibrationMessageDialog"));
        // The title is looked up by key, but the message goes in as given, so callers pass
        // finished text and not a key.
        card->addMessage(message, "calibrationMessage");
        return scrollingCompassSheet(card);
      },
      true, CompassDialogCard::kMaxWidth);
}

}  // namespace orvane::viewfinder
