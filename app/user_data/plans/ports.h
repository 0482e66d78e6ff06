#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"
#include "common/state/core/port_registry.h"
#include "platform/core/listener_handle.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/core/plan_document.h"
#include "user_data/plans/core/plan_record.h"
#include "user_data/store/core/user_data_item.h"
#include "user_data/store/core/user_data_kind.h"

class QWidget;

namespace orvane::common::inline l10n {
class AppLocalizations;
}  // namespace orvane::common::l10n

namespace orvane::user_data {

// What opening a plan needs of the plan records and of the features whose
// live state a plan sets: the plan records' active plan, the home map's
// camera, the lens and the exposure calculator here; the pins and the tides
// are ports of their own (PlanPinsPort, PlanTidesPort). Start-up fills the
// members whose feature exists; opening a plan skips a step whose member is
// empty and logs it as not available, so a plan opens as far as the
// application can show it.
struct PlanOpeningPort {
  // The plan records' active plan: make the plan (id, title) active for the
  // generation, forget it, and read the active reference's id and title.
  std::function<QCoro::Task<>(std::string sid, std::string title, std::int64_t generation)> setActivePlan{};
  std::function<QCoro::Task<>()> clearActivePlan{};
  std::function<std::optional<std::pair<std::string, std::string>>()> activePlanReference{};
  // Refreshes the plan editor's state when it is registered.
  std::function<void()> refreshPlanEditor{};

  // Moves the home-map camera without animation; the target is WGS-84.
  std::function<QCoro::Task<>(std::optional<common::GeoPoint> target, std::optional<double> zoom, double bearing,
                              double tilt)>
      restorePlanCamera{};

  // Lens: the focal length for the plan's lens keys on the current camera
  // body, once the body preferences are loaded (none when nothing fits); the
  // pins' setter applies it.
  std::function<QCoro::Task<std::optional<double>>(const nlohmann::json& tools)> planFocalLength{};

  // Exposure: restore the calculator from its preferences once, then set the
  // aperture (snapped to thirds), the shutter time in seconds and the ISO.
  std::function<void()> restoreExposureSettings{};
  std::function<void(double fNumber)> setExposureApertureSnapped{};
  std::function<void(double seconds)> setShutterTime{};
  std::function<void(std::int64_t iso)> setIsoSetting{};
};
inline common::Port<PlanOpeningPort> planOpeningPort{"user_data/plans/PlanOpening", common::PortNeed::optional};

// What opening a plan needs of the map's pins and camera: place or clear a
// pin keeping the camera height; aim the camera at the scene pin; heights in
// metres; ground elevations in metres (none clears the value and its explicit
// flag); aim in degrees with a check that says whether the opening is still
// current; the focal length (clamped to 4..3000 mm by the owner). The map
// fills it; an empty member skips its step as not available.
struct PlanPinsPort {
  std::function<QCoro::Task<>(common::HomeMapPinKind kind, std::optional<common::GeoPoint> point)> placeHomeMapPin{};
  std::function<void()> aimCameraAtScene{};
  // The eye height above the ground (surface included) and the surface height, metres.
  std::function<void(double heightM, double surfaceHeightM)> setCameraHeight{};
  std::function<void(double heightM)> saveSceneHeight{};
  std::function<void(bool portrait)> setCameraPortrait{};
  std::function<void(std::optional<double> elevationM)> setCameraGroundElevation{};
  std::function<void(std::optional<double> elevationM)> setSceneGroundElevation{};
  std::function<QCoro::Task<>(double altitudeDeg, double azimuthDeg, std::function<bool()> stillCurrent)>
      aimCameraAt{};
  std::function<void(double focalMm)> setCameraFocalMm{};
};
inline common::Port<PlanPinsPort> planPinsPort{"user_data/plans/PlanPins", common::PortNeed::optional};

// What opening a plan needs of the tides: select the station (none clears
// it), or the one nearest the point. The tides fill it; while empty a plan
// leaves the tide station as it is.
struct PlanTidesPort {
  std::function<QCoro::Task<>(std::optional<TideStationRecord> station)> selectTideStation{};
  std::function<QCoro::Task<>(common::GeoPoint near)> selectNearestTideStation{};
};
inline common::Port<PlanTidesPort> planTidesPort{"user_data/plans/PlanTides", common::PortNeed::optional};

// The alignment finder's hooks, filled when the home page is built: they
// read its plan section and apply one (ephemeris, centre bearing, planning
// time in ms, scene point, camera point). While empty, plans neither carry
// nor restore alignment state.
struct PlanAlignmentPort {
  std::function<nlohmann::json()> alignmentPlanSection{};
  std::function<QCoro::Task<>(nlohmann::json ephemeris, double bearingDeg, std::optional<std::int64_t> timeMs,
                              std::optional<common::GeoPoint> scene, std::optional<common::GeoPoint> camera)>
      applyPlanAlignment{};
};
inline common::Port<PlanAlignmentPort> planAlignmentPort{"user_data/plans/PlanAlignment", common::PortNeed::optional};

// The reminder editor of a place (the user picks a reminder kind, then edits
// and saves it), opened from a plan row over `context`. Without the editor a
// plan row offers no reminder.
struct PlanReminderEditorPort {
  std::function<QCoro::Task<>(QWidget* context, std::optional<common::GeoPoint> point, std::string sid,
                              base::DateTime time, std::string title)>
      editPlaceReminder{};
};
inline common::Port<PlanReminderEditorPort> planReminderEditorPort{"user_data/plans/PlanReminderEditor",
                                                                   common::PortNeed::optional};

// What the plan writer reads of the home map, which sits above the plan
// records: its camera, the camera a pending move goes to, and the terrain
// under the scene pin. The map fills it; an empty member reads as no map
// view, no pending camera, no terrain.
struct PlanMapStatePort {
  // The attached map view's target, zoom, bearing and tilt (target none without a view).
  struct MapView {
    std::optional<common::GeoPoint> target{};
    std::optional<double> zoom{};
    std::optional<double> bearing{};
    std::optional<double> tilt{};
  };
  std::function<MapView()> mapView{};
  std::function<std::optional<PlanLiveState::PendingCamera>()> pendingCamera{};
  // Metres, the terrain under the current scene pin.
  std::function<std::optional<double>()> sceneTerrainElevation{};
};
inline common::Port<PlanMapStatePort> planMapStatePort{"user_data/plans/PlanMapState", common::PortNeed::optional};

// What the plan writer reads of the live state that features above the
// plan records own: the selected tide station and site, and the alignment
// finder. An empty member reads as that state's initial value (no tides, no
// alignment).
struct PlanLiveStatePort {
  std::function<std::optional<PlanLiveState::TideStation>()> tideStation{};
  std::function<std::optional<PlanLiveState::TideSite>()> tideSite{};
  // The finder's alignment keys, none unless the home tool is the finder.
  std::function<std::optional<nlohmann::ordered_json>()> alignmentKeys{};
};
inline common::Port<PlanLiveStatePort> planLiveStatePort{"user_data/plans/PlanLiveState", common::PortNeed::optional};

// What exporting and renaming a plan need of the plan records, the plan
// editor and the selection sheets; the file dialogs are PlanShareSheetPort.
// Start-up fills the members whose feature exists; an action that needs an
// empty member throws PlanExportUnavailable naming it, except that without
// the plan editor's active plan row the stored item is exported as it is.
struct PlanExportPort {
  // The shared plan document of a plan's JSON text (its pictures embedded);
  // an empty object when the text is no plan.
  std::function<QCoro::Task<nlohmann::ordered_json>(std::string planText)> sharedPlanDocument{};
  // The active plan's item with the working state saved into it; none when
  // there is nothing to give.
  std::function<QCoro::Task<std::optional<UserDataItem>>()> activePlanRow{};
  // The active plan's title, else the application's name.
  std::function<std::string()> activePlanTitle{};
  // Asks for a text in a dialog: the trimmed answer, none when cancelled or blank.
  std::function<QCoro::Task<std::optional<std::string>>(const QWidget* context, std::string initial, std::string title,
                                                        std::string hint)>
      askText{};
  // Renames a stored plan.
  std::function<QCoro::Task<>(std::string sid, std::string title)> renamePlan{};
  // Loads the plan shown in a selection sheet again.
  std::function<void(QWidget* sheet)> reloadPlanSheet{};
};
inline common::Port<PlanExportPort> planExportPort{"user_data/plans/PlanExport", common::PortNeed::optional};

// The file dialogs of exporting a plan: the selection sheets' name dialog and
// share sheet, the way marker files are shared. The map fills it; an export
// without a member throws PlanExportUnavailable naming it.
struct PlanShareSheetPort {
  // Asks for the name of a file to write, offering `defaultName` with the
  // extension shown after it: the trimmed name, none when cancelled.
  std::function<QCoro::Task<std::optional<std::string>>(const QWidget* context, std::string defaultName,
                                                        std::string extension)>
      askFileName{};
  // Offers the text as a file of that name; reports its own failures (log
  // line and notice) and completes.
  std::function<QCoro::Task<>(const QWidget* context, std::string text, std::string fileName)> shareTextFile{};
};
inline common::Port<PlanShareSheetPort> planShareSheetPort{"user_data/plans/PlanShareSheet",
                                                           common::PortNeed::optional};

// The folder of the local models' textures, which shared plan documents carry
// inside them and bring back. Without it textures are left out of documents,
// and a document's texture cannot be stored (PlanExportUnavailable).
struct SharedPlanFilesPort {
  std::function<std::filesystem::path()> modelTexturesDirectory{};
};
inline common::Port<SharedPlanFilesPort> sharedPlanFilesPort{"user_data/plans/SharedPlanFiles",
                                                             common::PortNeed::optional};

// What saving and opening plans from the home screen need of the plan
// records, the home shell and the user-data sync. Start-up fills them once
// those exist; until then the plan reads as a draft without shots, and an
// action that needs a missing member throws PlanServiceUnavailable, which the
// home plan pill shows as a message.


// A plan action asked for a service that is not there yet; the text names it.
class PlanServiceUnavailable : public std::runtime_error {
 public:
  explicit PlanServiceUnavailable(const std::string& service)
      : std::runtime_error(service + " is not available") {}
};

// The plan records and their active-plan notifier.
struct PlanRecordsPort {
  // The active-plan notifier's value, and a listener on it.
  std::function<std::optional<ActivePlan>()> activePlan{};
  std::function<platform::ListenerHandle(std::function<void()>)> listenActivePlan{};
  // Reads the active plan from the preferences and publishes it.
  std::function<QCoro::Task<std::optional<ActivePlan>>()> readActivePlan{};
  // Re-reads the active plan's stored title and publishes it.
  std::function<void()> refreshActivePlanTitle{};
  // Saves the current map and time into the active plan (or the session autosave).
  std::function<QCoro::Task<>()> saveCurrentViewToPlan{};
  // Forgets the active plan.
  std::function<QCoro::Task<>()> clearActivePlan{};
  // Saves a new plan record with the title and makes it the active plan.
  std::function<QCoro::Task<>(std::string title)> createActivePlan{};
  // Sets a stored plan's title.
  std::function<QCoro::Task<>(std::string sid, std::string title)> renameStoredPlan{};
  // A plan record of the current planning state (map, pins, time, tools)
  // with the title, priority (0..3) and description.
  std::function<nlohmann::ordered_json(std::string title, int priority, std::string description)> newPlanRecord{};
  // The working session's unsaved document of a plan and its edited title.
  std::function<std::optional<nlohmann::json>(const std::string& sid)> unsavedPlanDocument{};
  std::function<std::optional<std::string>(const std::string& sid)> editedPlanTitle{};
  // Tells the backend's plan hotspots where a plan was saved.
  std::function<QCoro::Task<>(nlohmann::json plan)> reportPlanHotspot{};
  // Listens to the user-data store's changes, with the kinds that changed.
  std::function<platform::ListenerHandle(std::function<void(const std::set<OrvaneUserDataKind>&)>)>
      listenUserDataChanges{};
};
inline common::Port<PlanRecordsPort> planRecordsPort{"user_data/plans/PlanRecords", common::PortNeed::optional};

// The three actions of the plan's shot list; a shot row is the list's own JSON.
struct PlanShotActions {
  std::function<QCoro::Task<>(nlohmann::json shot)> openShot{};
  std::function<QCoro::Task<>(nlohmann::json shot)> overwriteShot{};
  std::function<QCoro::Task<>()> saveNewShot{};
};

// The home shell's parts that the pill acts on.
struct HomePlanShellPort {
  // Asks where to save the current map and time as a shot, and saves it.
  std::function<QCoro::Task<>(const QWidget* context)> saveShotFlow{};
  // The title proposed for a shot of the current selection.
  std::function<std::string()> defaultShotTitle{};
};
inline common::Port<HomePlanShellPort> homePlanShellPort{"user_data/plans/HomePlanShell", common::PortNeed::optional};

// The plan lists' shot list, which the pill shows, and the shot edits' undo.
// The lists fill it; while a member is empty the pill says the shot list is
// not available and a shot edit is not undoable.
struct PlanShotListPort {
  // Saves the current map and time into an existing shot.
  std::function<QCoro::Task<>(const QWidget* context, nlohmann::json shot)> overwriteShot{};
  // Saves the current view into the active plan and opens the shot.
  std::function<QCoro::Task<>(const QWidget* context, nlohmann::json shot)> openShotFromList{};
  // Shows the active plan's shot list (or starts the new-shot action without a stored plan).
  std::function<QCoro::Task<>(const QWidget* context, PlanShotActions actions, double latitude, double longitude)>
      showPlanShotList{};
  // Registers an undoable step of the kind editShot.
  std::function<void(std::function<QCoro::Task<>()> undo, std::function<QCoro::Task<>()> redo)> recordShotEdit{};
};
inline common::Port<PlanShotListPort> planShotListPort{"user_data/plans/PlanShotList", common::PortNeed::optional};

}  // namespace orvane::user_data
