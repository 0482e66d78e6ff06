/*
 * Builds the two drone choice lists and runs the picker that chains them. One builder turns
 * presets into rows for both lists and reports a tap through a callback. The picker is a
 * coroutine: it waits for a sheet to close, then reads the outcome from a shared record that the
 * callbacks have filled in. The short list comes first and can lead on to the full one; when it is
 * empty it is skipped.
 */
#include "viewfinder/page/ui/drone_lists.h"

#include <QApplication>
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

// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A choice list of `presets`; a tap hands the preset over and closes the
// sheet. With `onBrowse`, a last row asks for the full preset page.
QWidget* presetChoices(const QWidget* context, QString title, std::vector<DronePreset> presets, bool withBrand,
                       DronePicked onPicked, std::function<void()> onBrowse = {}) {
  std::vector<common::ChoiceOption> options;
  // Row ids are indexes into `presets`, so -1 matches no row: nothing is ticked when the chosen
  // drone is not in this list.
  std::int64_t selected = -1;
  for (std::size_t i = 0; i < presets.size(); ++i) {
    const DronePreset& preset = presets[i];
    const std::string_view brand = droneBrandDisplayName(preset.brand);
    common::ChoiceOption option{.id = static_cast<std::int64_t>(i),
                                .label = qs(dronePresetShortLabel(preset.label, brand))};
    // A brand without a display name leaves the row without a subtitle rather than with an empty
    // one.
    if (withBrand && !brand.empty()) option.subtitle = qs(brand);
    options.push_back(std::move(option));
    if (preset.presetId == selectedDronePresetId().value()) selected = static_cast<std::int64_t>(i);
  }
  // The browse row follows the presets, so its id is the first one past them.
  const auto browseId = static_cast<std::int64_t>(presets.size());
  if (onBrowse) {
    const l10n::viviz::Messages messages(*common::appMessagesOf(context));
    options.push_back(
        {.id = browseId, .label = qs(messages.vrAerialAllDrones()), .subtitle = qs(messages.vrAerialAllDronesSub())});
  }
  // The callback has to close a sheet that does not exist yet while the callback is being built,
  // so the two share this holder, which the assignment below fills. The QPointer in it turns null
  // once the sheet is deleted.
  auto sheet = std::make_shared<QPointer<QWidget>>();
  *sheet = new common::SingleChoiceSheet(
      {.title = std::move(title),
       .selectedId = selected,
       .options = std::move(options),
       .onSelect = [sheet, browseId, presets = std::move(presets), onPicked = std::move(onPicked),
                    onBrowse = std::move(onBrowse)](std::int64_t id) {
         // Handed over before the close, which may already resume the opener.
         if (id == browseId) {
           // With three presets the rows are 0 to 2 and the browse id is 3; without `onBrowse` no
           // row carries that id.
           if (onBrowse) onBrowse();
         } else if (onPicked) {
           // `at` throws on an id outside the list instead of reading past its end.
           onPicked(presets.at(static_cast<std::size_t>(id)));
         }
         if (*sheet) common::closeSheetOrPop(*sheet);
       }});
  return *sheet;
}

// Works on whatever widget of the application has the focus, not just on those around the picker's
// context.
void dropKeyboardFocus() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

// Shows the sheet `build` makes over `context` and completes when it has closed.
QCoro::Task<> showDroneSheet(QPointer<const QWidget> context, std::function<QWidget*(const QWidget*)> build) {
  // The theme is read from `context` straight away, so callers check it before the call; the
  // builder below checks it once more.
  common::AppModalSheetOptions options{.shape = platform::ui::CornerRadii::top(20),
                                       .background = platform::ui::Theme::of(context).colors().background,
                                       .scrollControlled = true};
  co_await common::showAppModalSheet(
      [context, build = std::move(build)]() -> QWidget* { return context ? build(context) : nullptr; }, context,
      std::move(options));
}

}  // namespace

QWidget* buildMyDronesSheet(const QWidget* context, DronePicked onPicked, std::function<void()> onBrowse) {
  const l10n::viviz::Messages messages(*common::appMessagesOf(context));
  return presetChoices(context, QString::fromStdString(messages.vrAerialMyDrones()), myDronePresets(), false,
                       std::move(onPicked), std::move(onBrowse));
}

QWidget* buildDronePresetPage(const QWidget* context, DronePicked onPicked) {
  const l10n::viviz::Messages messages(*common::appMessagesOf(context));
  return common::wrapMouseDragScroll(presetChoices(context, QString::fromStdString(messages.vrAerialDrone()),
                                                   dronePresetList().value(), true, std::move(onPicked)));
}

QCoro::Task<std::optional<DronePreset>> chooseDrone(const QWidget* context) {
  dropKeyboardFocus();
  loadDroneChoice();
  // `context` may be deleted while a sheet is open, so after each wait the coroutine goes by this
  // guard. A null `context` ends the picker on the next line.
  const QPointer<const QWidget> guard(context);
  if (!guard) co_return std::nullopt;
  struct Choice {
    std::optional<DronePreset> picked;
    bool browse = false;
  };
  // Owned jointly by the coroutine and the copies of the callbacks, so a callback writes to live
  // memory however long a sheet keeps it.
  const auto choice = std::make_shared<Choice>();
  const DronePicked onPicked = [choice](const DronePreset& preset) { choice->picked = preset; };
  if (!myDronePresets().empty()) {
    co_await showDroneSheet(guard, [choice, onPicked](const QWidget* parent) {
      return buildMyDronesSheet(parent, onPicked, [choice] { choice->browse = true; });
    });
    if (choice->picked) {
      rememberDroneFirst(choice->picked->presetId);
      co_return std::as_const(choice->picked);
    }
    // Without a pick the sheet was either dismissed or left through its last row, and only the
    // latter goes on.
    if (!choice->browse || !guard || !guard->isVisible()) co_return std::nullopt;
  }
  dropKeyboardFocus();
  co_await showDroneSheet(guard, [onPicked](const QWidget* parent) { return buildDronePresetPage(parent, onPicked); });
  // Still empty when the page was dismissed, which tells the caller that nothing was chosen.
  co_return std::as_const(choice->picked);
}

QCoro::Task<> reloadDronePresets() { co_await loadDronePresetsOnce(); }

}  // namespace orvane::viewfinder
