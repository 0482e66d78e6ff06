/*
 * Turns a list of calibration targets into a grid of buttons in a sheet and hands back the tapped
 * target with the view direction at that moment. The coroutine builds the card inside the sheet's
 * builder and waits for the sheet to close. A tap runs the button's closure, which reads the
 * attitude and calls the pick callback; that callback stores the pick in shared state and closes
 * the sheet with true. The coroutine then reads the stored pick, so it must be written before the
 * sheet closes.
 */
#include "viewfinder/calibration/ui/calibration_target_picker.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "common/context/device_attitude.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/result_sheet.h"
#include "viewfinder/calibration/ui/calibration_target_views.h"

namespace orvane::viewfinder {

CalibrationTargetPicker::CalibrationTargetPicker(const QWidget* textContext, std::vector<CalibrationTarget> targets,
                                                 std::function<void(CalibrationPick)> onPick, QWidget* parent)
    : CompassDialogCard(textContext, "gps_fixed", common::viewMessage(textContext, "text_calibration"), parent),
      targets_(std::move(targets)) {
  setObjectName(QStringLiteral("calibrationTargetPicker"));
  if (targets_.empty()) {
    addMessage(common::viewMessage(textContext, "message_no_visible_calibration_targets"), "calibrationNoTargets");
    return;
  }
  addMessage(common::viewMessage(textContext, "message_select_calibration_target"), "calibrationSelectTarget");
  auto* grid = new QWidget;
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kSpacing);
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    // The closure keeps its own copy of the target and reads the attitude when tapped, not when
    // the card is built, so the measured direction belongs to the tap.
    auto* button = new CalibrationTargetButton(targets_[i], [target = targets_[i], onPick] {
      const common::DeviceAttitude& attitude = common::DeviceAttitude::instance();
      if (onPick) onPick({.target = target, .measured = {.azimuth = attitude.viewHeadingDeg(), .altitude = attitude.viewAltitudeDeg()}});
    });
    buttons_.push_back(button);
    // Fills row by row: with two columns, index 5 goes to row 2, column 1.
    layout->addWidget(button, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
  }
  for (int column = 0; column < kColumns; ++column) layout->setColumnStretch(column, 1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("calibrationTargetGrid"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(grid);
  // Rounds the row count up and caps it, so 5 targets give (5 + 1) / 2 = 3 rows, and 7 give 4, cut
  // to 3. Three rows are 3 × 48 + 2 × 8 = 160 px high.
  const int rows = std::min<int>(kVisibleRows, static_cast<int>((targets_.size() + kColumns - 1) / kColumns));
  scroll->setFixedHeight(rows * CalibrationTargetButton::kHeight + (rows - 1) * kSpacing);
  body()->addWidget(scroll);
}

QCoro::Task<std::optional<CalibrationPick>> pickCalibrationTarget(const QWidget* context,
                                                                  std::vector<CalibrationTarget> targets) {
  // The pick travels beside the sheet's result, which says only that one was made.
  auto pick = std::make_shared<std::optional<CalibrationPick>>();
  const nlohmann::json result = co_await common::showAdaptiveSheet(
      context,
      [opener = QPointer<const QWidget>(context), targets = std::move(targets), pick]() -> QWidget* {
        // The callback needs the picker that is still being constructed, so it gets a shared
        // holder that is filled right after. The QPointer inside turns null if the picker is
        // destroyed, and closing is then skipped.
        auto shown = std::make_shared<QPointer<CalibrationTargetPicker>>();
        auto* picker = new CalibrationTargetPicker(opener, targets, [shown, pick](CalibrationPick chosen) {
          *pick = std::move(chosen);
          if (*shown) common::closeSheetOrPop(*shown, true);
        });
        *shown = picker;
        return scrollingCompassSheet(picker);
      },
      true, CompassDialogCard::kMaxWidth);
  // Any result other than true counts as a dismissal.
  if (!result.is_boolean() || !result.get<bool>()) co_return std::nullopt;
  co_return std::as_const(*pick);
}

}  // namespace orvane::viewfinder
