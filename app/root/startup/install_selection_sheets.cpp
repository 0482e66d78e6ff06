#include "root/startup/install_selection_sheets.h"

#include "common/l10n/message_lookup.h"
#include "home/desktop_menu/ports.h"
#include "home/page/ports.h"
#include "home/shell/home_page_slot.h"
#include "map/overlays/controller/ui/candidate_chooser_sheet.h"
#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/selection/ui/markers/marker_sheet_body.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/markers/marker_clipboard.h"

namespace orvane::root {
namespace {

// The sheet body of the selected user marker, when its sheet is shown.
map::MarkerSheetBody* selectedMarkerBody() {
  const auto sid = map::selectedMarkerSid().value();
  if (!sid) return nullptr;
  for (map::MarkerSheetBody* body : map::openMarkerSheetBodies()) {
    if (body->options().record && body->options().record->sid == *sid) return body;
  }
  return nullptr;
}

// The edit menu's marker commands act on the sheet of the selected marker.
void installMarkerEditCommands() {
  home::DesktopMenuEditPort edit = home::desktopMenuEditPort.get();
  edit.selectSimilarMarkers = [](QWidget*) {
    if (map::MarkerSheetBody* body = selectedMarkerBody()) platform::runDetached(body->runMarkerSelectAll());
  };
  edit.cutSelectedMarker = [](QWidget*) -> QCoro::Task<> {
    if (map::MarkerSheetBody* body = selectedMarkerBody()) co_await body->deleteMarkerFromSheet(true);
  };
  edit.markerClipboardRevision = [] { return user_data::markerClipboardRevision().value(); };
  edit.copySelectedMarker = [](QWidget* home) -> QCoro::Task<bool> {
    map::MarkerSheetBody* body = selectedMarkerBody();
    if (body == nullptr) co_return false;
    (void)home;
    co_await body->copyMarkerFromSheet();
    co_return true;
  };
  home::desktopMenuEditPort.fill(std::move(edit));
}

}  // namespace

void installSelectionSheetPorts() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildSelectionSheetHost = [](QWidget* parent) -> QWidget* { return new map::SelectionSheetHost(parent); };
  views.placeSelectionSheet = [](QWidget* host, QRect area, int bottomCover) {
    if (auto* sheets = dynamic_cast<map::SelectionSheetHost*>(host)) sheets->place(area, bottomCover);
  };
  home::homePageViewsPort.fill(std::move(views));

  // The tap chooser stands over the home page and speaks its language.
  map::selectionChooserPort.fill({
      .showCandidateChooser =
          [](std::vector<map::SelectionCandidate> candidates, std::string title) {
            QWidget* const page = home::currentHomePage();
            if (page == nullptr) {
              platform::logLine("[home-map] no home page for the candidate chooser");
              return;
            }
            platform::runDetached(map::showCandidateChooserSheet(page, std::move(candidates), std::move(title)));
          },
      .messageText =
          [](const std::string& key) -> std::string {
            QWidget* const page = home::currentHomePage();
            if (page == nullptr || common::LocalizationScope::nearest(page) == nullptr) return {};
            return common::appMessagesOf(page)->message(key);
          },
  });
  installMarkerEditCommands();
}

}  // namespace orvane::root
