#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

namespace orvane::home {

// The pages of other areas that the menu bar's items open, each from the
// home page. Start-up fills those whose page exists; an item whose member is
// empty tells the user that the page is not available.
struct DesktopMenuPagesPort {
  // The settings page: its index beside an opened sub-page.
  std::function<void(QWidget* home)> openSettingsPage{};
  // The about dialog with the version text ("1.2.0 (34)").
  std::function<void(QWidget* home, const std::string& versionText)> showAboutDialog{};
  // The about and help page.
  std::function<void(QWidget* home)> openAboutPage{};
  // The tutorials page, and the import guide of the mobile edition (a panel).
  std::function<void(QWidget* home)> openTutorials{};
  std::function<void(QWidget* home)> openProMigration{};
  // The community page, and the feedback composer for general feedback
  // remembering where the user came from ("desktop_menu").
  std::function<void(QWidget* home)> openCommunity{};
  std::function<void(QWidget* home, const std::string& source)> openFeedbackComposer{};
};
inline common::Port<DesktopMenuPagesPort> desktopMenuPagesPort{"home/desktop_menu/DesktopMenuPagesPort",
                                                               common::PortNeed::optional};

// The home map's selection and clipboard, as the Edit menu acts on them when
// no text field has the focus. An empty member means the home map cannot do
// that yet: the command then finds nothing to act on.
struct DesktopMenuEditPort {
  // "selectAll": when the sheet of the selected user marker is shown, lets
  // the user select the markers like it.
  std::function<void(QWidget* home)> selectSimilarMarkers{};
  // "cut": deletes the selected user marker through its sheet, which puts it
  // into the in-app marker clipboard once the user confirmed.
  std::function<QCoro::Task<>(QWidget* home)> cutSelectedMarker{};
  // Counts the changes of the in-app marker clipboard.
  std::function<unsigned()> markerClipboardRevision{};
  // "copy": copies the selected marker into the in-app marker clipboard and
  // opens the paste selection; false when no marker is selected.
  std::function<QCoro::Task<bool>(QWidget* home)> copySelectedMarker{};
  // "undo", "redo": the last change of the home map.
  std::function<void(QWidget* home, bool redo)> applyUndoRedo{};
  // The position of the selected camera or scene pin, else none.
  std::function<std::optional<common::GeoPoint>()> selectedPinPoint{};
  // The point of the home map's selection, else none.
  std::function<std::optional<common::GeoPoint>()> selectedMapPoint{};
  // The point that a pasted text names, read near `reference`, else none.
  std::function<std::optional<common::GeoPoint>(const std::string& text, std::optional<common::GeoPoint> reference)>
      parseCoordinateText{};
};
inline common::Port<DesktopMenuEditPort> desktopMenuEditPort{"home/desktop_menu/DesktopMenuEditPort",
                                                             common::PortNeed::optional};

}  // namespace orvane::home
