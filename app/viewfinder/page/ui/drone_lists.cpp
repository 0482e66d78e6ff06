#include "viewfinder/page/ui/drone_lists.h"

#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/single_choice_sheet.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/core/aerial_text_rules.h"
#include "viewfinder/page/drone_preset_list.h"

namespace orvane::viewfinder {
namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A choice list of `presets`; a tap hands the preset over and closes the sheet.
QWidget* presetChoices(QString title, std::vector<DronePreset> presets, bool withBrand, DronePicked onPicked) {
  std::vector<common::ChoiceOption> options;
  std::int64_t selected = -1;
  for (std::size_t i = 0; i < presets.size(); ++i) {
    const DronePreset& preset = presets[i];
    const std::string_view brand = droneBrandDisplayName(preset.brand);
    common::ChoiceOption option{.id = static_cast<std::int64_t>(i),
                                .label = qs(dronePresetShortLabel(preset.label, brand))};
    if (withBrand && !brand.empty()) option.subtitle = qs(brand);
    options.push_back(std::move(option));
    if (preset.presetId == selectedDronePresetId().value()) selected = static_cast<std::int64_t>(i);
  }
  auto sheet = std::make_shared<QPointer<QWidget>>();
  *sheet = new common::SingleChoiceSheet(
      {.title = std::move(title),
       .selectedId = selected,
       .options = std::move(options),
       .onSelect = [sheet, presets = std::move(presets), onPicked = std::move(onPicked)](std::int64_t id) {
         const DronePreset preset = presets.at(static_cast<std::size_t>(id));
         if (*sheet) common::closeSheetOrPop(*sheet);
         if (onPicked) onPicked(preset);
       }});
  return *sheet;
}

}  // namespace

QWidget* buildMyDronesSheet(const QWidget* context, DronePicked onPicked) {
  const l10n::viviz::Messages messages(*common::appMessagesOf(context));
  return presetChoices(QString::fromStdString(messages.vrAerialMyDrones()), myDronePresets(), false,
                       std::move(onPicked));
}

QWidget* buildDronePresetPage(const QWidget* context, DronePicked onPicked) {
  const l10n::viviz::Messages messages(*common::appMessagesOf(context));
  return common::wrapMouseDragScroll(
      presetChoices(QString::fromStdString(messages.vrAerialDrone()), dronePresetList().value(), true,
                    std::move(onPicked)));
}

QCoro::Task<> pickDronePreset(const QWidget* context, DronePicked onPicked) {
  const bool shortList = !myDronePresets().empty();
  DronePicked picked = [shortList, onPicked = std::move(onPicked)](const DronePreset& preset) {
    selectedDronePresetId().setValue(preset.presetId);
    if (shortList) rememberDroneFirst(preset.presetId);
    if (onPicked) onPicked(preset);
  };
  QPointer<const QWidget> guard(context);
  common::AppModalSheetOptions options{.shape = platform::ui::CornerRadii::top(20),
                                       .background = platform::ui::Theme::of(context).colors().background,
                                       .scrollControlled = true};
  co_await common::showAppModalSheet(
      [guard, shortList, picked = std::move(picked)]() -> QWidget* {
        if (!guard) return nullptr;
        return shortList ? buildMyDronesSheet(guard, picked) : buildDronePresetPage(guard, picked);
      },
      context, std::move(options));
}

QCoro::Task<> reloadDronePresets() { co_await loadDronePresetsOnce(); }

}  // namespace orvane::viewfinder
