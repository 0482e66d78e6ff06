/*
 * Offers the tide tools in a group sheet and moves a chosen one to the home page's tool panel.
 * openTideToolsSheet installs the action behind the cards' button and then shows the sheet; the
 * action calls openTideToolPanel, which closes the sheet, stores a way back and requests the
 * panel. Going back calls openTideToolsSheet again with that tool's id, so the two functions form
 * a loop.
 */
#include "home/menu/tide_tools_sheet.h"

#include <QPointer>
#include <QWidget>

#include "common/l10n/view_message.h"
#include "home/menu/ports.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"

namespace orvane::home {
namespace {

planning::EphemerisEmbedCard panelOf(weather::TideCardKind kind) {
  switch (kind) {
    case weather::TideCardKind::model: return planning::EphemerisEmbedCard::tideModel;
    case weather::TideCardKind::station: return planning::EphemerisEmbedCard::tideStation;
    case weather::TideCardKind::search: return planning::EphemerisEmbedCard::tideSearch;
  }
  // Reached only by a value outside the three kinds, which then gets the search panel.
  return planning::EphemerisEmbedCard::tideSearch;
}

}  // namespace

std::vector<std::string> tideToolEntries() {
  const HomeMenuPort& port = homeMenuPort.get();
  std::vector<std::string> entries;
  for (const weather::TideCardKind kind :
       {weather::TideCardKind::model, weather::TideCardKind::station, weather::TideCardKind::search}) {
    const std::string id(weather::tideToolEntryId(kind));
    // Without an availability check in the port all three entries are kept.
    if (!port.isToolCardAvailable || port.isToolCardAvailable(id)) entries.push_back(id);
  }
  return entries;
}

void openTideToolsSheet(const QWidget* context, std::optional<std::string> lastToolId) {
  const HomeMenuPort& port = homeMenuPort.get();
  if (!port.showToolGroupSheet) {
    platform::logLine("[home menu] the tide tools are not available");
    return;
  }
  // The button of the cards follows the latest home page.
  const QPointer<const QWidget> home(context);
  // Replaces the action of an earlier opening. The guarded pointer becomes null if the home page
  // is deleted, and the panel request then goes out with a return action that does nothing.
  weather::openTideToolOnMainPage() = [home](const QWidget* from, weather::TideCardKind kind) {
    openTideToolPanel(from, kind, home.data());
  };
  ToolGroupRequest request{.cardIds = tideToolEntries(),
                           .groupId = std::string(kTideToolsGroupId),
                           .initialCard = std::move(lastToolId),
                           .title = common::viewMessage(context, "persona_tide_tools").toStdString()};
  port.showToolGroupSheet(context, std::move(request));
}

void openTideToolPanel(const QWidget* context, weather::TideCardKind kind, const QWidget* home) {
  if (context != nullptr) {
    if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(context)) navigator->pop();
  }
  planning::EphemerisSlots& shared = planning::EphemerisSlots::instance();
  const QPointer<const QWidget> homePage(home);
  // Set before the request below, so that whatever reacts to the request already finds the way
  // back for this tool. The id is copied into the action, which outlives this call.
  shared.tideToolReturn = [homePage, id = std::string(weather::tideToolEntryId(kind))] {
    if (homePage) openTideToolsSheet(homePage.data(), id);
  };
  shared.embedCardRequest.setValue(panelOf(kind));
}

}  // namespace orvane::home
