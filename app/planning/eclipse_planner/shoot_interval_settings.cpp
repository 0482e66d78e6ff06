#include "planning/eclipse_planner/shoot_interval_settings.h"

#include <cmath>
#include <vector>

#include "base/duration.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "planning/eclipse_planner/core/shoot_interval_choices.h"
#include "platform/core/async.h"

namespace orvane::planning {

std::string formatInterval(std::string_view localeName, double seconds) {
  const common::DurationUnitLabels units = common::durationUnitLabels(localeName);
  if (seconds >= 60 && seconds == std::floor(seconds) && seconds < 1e12) {
    return common::formatCompactDuration(base::Duration::seconds(static_cast<std::int64_t>(seconds)), localeName,
                                         seconds < 3600);
  }
  if (seconds >= 60) return intervalNumberText(seconds / 60, units.minute);
  return intervalNumberText(seconds, units.second);
}

void setIntervalSeconds(double seconds) {
  // The shared setter already turns what is not a positive finite time into 5 s.
  common::setGenericInterval(seconds);
}

QString bracketOptionLabel(const QWidget* context, int frames) {
  if (frames == 0) return common::viewMessage(context, "schedule_shoot_bracket_off");
  return common::viewMessage(context, "schedule_shoot_bracket_frames", {{"n", std::int64_t{frames}}});
}

void showIntervalPicker(const QWidget* context, std::optional<double> windowDefaultSeconds,
                        std::function<void(double)> onPicked) {
  const std::vector<double> choices = intervalChoices(windowDefaultSeconds);
  const double selected = choices[intervalPickerSelection(choices, common::exposureSettings().genericInterval.value())];
  const std::string locale = common::appLocalizationsOf(context)->localeName();
  common::ChoiceText<double> text{[locale](const double& s) { return QString::fromStdString(formatInterval(locale, s)); }};
  platform::runDetached(common::showChoiceSheet<double>(
      context, selected, std::move(text),
      [onPicked = std::move(onPicked)](const double& seconds) {
        setIntervalSeconds(seconds);
        if (onPicked) onPicked(seconds);
      },
      common::viewMessage(context, "schedule_shoot_interval_title"), choices));
}

void showBracketPicker(const QWidget* context, std::function<void(int)> onPicked) {
  const auto& s = common::exposureSettings();
  const int selected = bracketPickerSelection(s.bracketsOn.value(), s.bracketShots.value());
  const QString off = bracketOptionLabel(context, 0);
  const QString maxLabels[] = {bracketOptionLabel(context, 3), bracketOptionLabel(context, 5),
                               bracketOptionLabel(context, 7)};
  const QString referenceNote = common::viewMessage(context, "exposure_guide_bracket_reference_note");
  const QString bracketNote = common::viewMessage(context, "exposure_guide_bracket_note");
  common::ChoiceText<int> text{
      [off, maxLabels](const int& n) { return n == 0 ? off : maxLabels[n == 3 ? 0 : n == 5 ? 1 : 2]; }, {},
      [referenceNote, bracketNote](const int& n) { return n == 0 ? referenceNote : bracketNote; }};
  platform::runDetached(common::showChoiceSheet<int>(
      context, selected, std::move(text),
      [onPicked = std::move(onPicked)](const int& frames) {
        if (frames > 0) {
          common::setBracketsOn(true);
          common::setBracketShots(frames);
        } else {
          common::setBracketsOn(false);
        }
        if (onPicked) onPicked(frames);
      },
      common::viewMessage(context, "schedule_shoot_bracket_title"),
      std::vector<int>(kBracketPickerFrames.begin(), kBracketPickerFrames.end())));
}

}  // namespace orvane::planning
