/*
 * Turns a track's stored length into field text, waits for the answer in a text sheet and turns
 * the typed text back into a length.
 */
#include "map/selection/ui/tracks/vehicle_length_sheet.h"

#include <QString>
#include <QWidget>

#include "common/settings/display_settings.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/sheet_dialogs.h"
#include "user_data/tracks/core/aircraft_length_entry.h"

namespace orvane::map {

QCoro::Task<std::optional<double>> showVehicleLengthSheet(QWidget* context, user_data::Track track) {
  // Read once before the wait, so the answer is parsed in the unit the field was prefilled in,
  // even if the setting changes while the sheet is open.
  const bool feet = common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us;
  SheetTextEntry entry{selectionText(context, "trk_length_title"),
                       {},
                       QString::fromStdString(user_data::aircraftLengthFieldText(track.length, feet)),
                       selectionText(context, "action_cancel"),
                       selectionText(context, "action_set"),
                       selectionText(context, "trk_length_body")};
  auto asking = askSheetText(context, std::move(entry));
  const auto answer = co_await std::move(asking);
  if (!answer) co_return std::nullopt;
  co_return user_data::aircraftLengthFromField(*answer, feet);
}

}  // namespace orvane::map
