/*
 * Offers a fixed list of exposure offsets in a choice sheet and hands the pick to the caller. The
 * sheet runs detached, so the result comes only through the callback.
 */
#include "planning/eclipse_planner/ui/compensation_picker.h"

#include <vector>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "planning/eclipse_planner/core/auto_exposure_texts.h"
#include "platform/core/async.h"

namespace orvane::planning {

void showCompensationPicker(const QWidget* context, double currentEv, std::function<void(double)> onPicked) {
  const std::vector<double> options(kCompensationChoices.begin(), kCompensationChoices.end());
  // The current value may lie between two choices, so the sheet is given an actual member of its
  // list. The index fits because options copies kCompensationChoices in order.
  const double selected = options[nearestCompensationIndex(currentEv)];
  common::ChoiceText<double> text{[](const double& ev) { return QString::fromStdString(formatEvOffset(ev)); }};
  platform::runDetached(common::showChoiceSheet<double>(
      context, selected, std::move(text),
      [onPicked = std::move(onPicked)](const double& ev) {
        if (onPicked) onPicked(ev);
      },
      common::viewMessage(context, "schedule_ae_compensation_title"), options));
}

}  // namespace orvane::planning
