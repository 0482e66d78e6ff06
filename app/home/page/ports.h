#pragma once

#include <qcoro/qcorotask.h>

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/state/core/port_registry.h"
#include "community/feedback/core/feedback_push_message.h"
#include "home/shell/core/saved_home_records.h"
#include "home/shell/core/workspace_layout.h"
#include "platform/core/listener_handle.h"

namespace orvane::home {

// What the viewfinder view reports to the home page.
struct HomeViewfinderCallbacks {
  // Switches the viewfinder off.
  std::function<void()> close{};
  // The viewfinder hides the page's top controls, has a panel open, hides
  // the date-time panel.
  std::function<void(bool)> hidesTopControls{};
  std::function<void(bool)> panelOpen{};
  std::function<void(bool)> hidesDatePanel{};
};

// The views of other subsystems that the home page composes: the home map,
// the 3D viewfinder and the top status strip. Start-up fills the members
// whose view exists; each view is parented by the page. Without the map or
// the viewfinder the page shows its pane saying that it is not available;
// without the strip it leaves it out.
struct HomePageViewsPort {
  // The home map view; `visible` false keeps it alive but hidden and paused.
  std::function<QWidget*(bool visible)> buildMapView{};
  // The viewfinder at the scene location, under the view identity "vr" (over
  // the page) or "workspace-vr" (in its workspace pane).
  std::function<QWidget*(const char* identity, HomeViewfinderCallbacks callbacks)> buildViewfinderView{};
  // The strip beside the menu button that shows the running background work
  // of `owners` (none: of every owner), else the active plan.
  std::function<QWidget*(std::optional<std::set<std::string>> owners)> buildStatusStrip{};
  // The sheet of the home map's selection, shown at the foot of the map;
  // placeSelectionSheet lays it into the map's area above the bottom cover.
  // It is built inside `parent`, whose messages it reads as it is built.
  std::function<QWidget*(QWidget* parent)> buildSelectionSheetHost{};
  std::function<void(QWidget* host, QRect area, int bottomCover)> placeSelectionSheet{};
  // The layer over the map that shows the map centre's crosshair while the
  // centre is the selection; it takes no pointer events and fills the map.
  std::function<QWidget*(QWidget* parent)> buildCentreSelectionLayer{};
  // The recording pill or panel over the map while a track is recorded, made
  // inside `host`; answers the action that puts them above the page's
  // other controls.
  std::function<std::function<void()>(QWidget* host)> buildRecordingOverlay{};
  // The layer over the whole map that shows the crosshair and the panel of a
  // track being drawn; it is empty and takes no input while none is drawn.
  std::function<QWidget*(QWidget* parent)> buildTrackDrawOverlay{};
};
inline common::Port<HomePageViewsPort> homePageViewsPort{"home/page/HomePageViewsPort", common::PortNeed::optional};

// The services of other subsystems that the home page's start and end
// wire up. Start-up fills the members whose subsystem exists; an empty
// member is skipped (its step does nothing), except where said.
struct HomePageServicesPort {
  // The start-up wiring of other subsystems that the first home page runs
  // once per process (settings listeners, camera body, capture devices,
  // time sync and the like), in its own order.
  std::function<void()> installProcessWiring{};
  // The reminder service: takes the stored notification id counter and
  // reminder entries, and re-evaluates and saves its reminders.
  std::function<void(std::int64_t lastNotificationId, std::vector<std::string> reminders)> loadReminders{};
  std::function<void()> refreshReminders{};
  // Replaces the app-wide region names table.
  std::function<void(std::map<RegionNameKey, std::string> table)> replaceRegionNames{};
  // The hosts the geocoders treat as blocked, and adding one (milliseconds
  // since the epoch when it was found blocked).
  std::function<std::set<std::string>()> blockedHosts{};
  std::function<void(std::string host, std::int64_t atMs)> addBlockedHost{};
  // Re-applies the live location tracking options.
  std::function<void()> applyLocationTracking{};
  // Gives or withdraws the orientation sensor's privacy consent.
  std::function<void(bool consent)> setSensorPrivacyConsent{};
  // The device came back online: bumps the map's reconnect counter and
  // probes the Google tile host again.
  std::function<void()> reconnected{};
  // Turns the offline imagery tile overlays on or off.
  std::function<void(bool on)> setOfflineImageryMode{};
  // Whether the map type is satellite or hybrid, whether the Google engine's
  // tile source is a satellite one, and a listener on the map's choices.
  std::function<bool()> satelliteMapTypeChosen{};
  std::function<bool()> googleSatelliteSourceChosen{};
  std::function<platform::ListenerHandle(std::function<void()>)> listenMapChoices{};
  // The member names of the raster style chosen for the AMap and raster
  // engines and of the Google engine's tile source (empty: none chosen).
  std::function<std::string()> rasterStyleChoice{};
  std::function<std::string()> googleTileSourceChoice{};
  // Opens the map layers sheet from `context`.
  std::function<void(QWidget* context)> showLayersSheet{};
  // Saves the working session into the active plan (published as the save
  // session hook; also run when the app goes inactive).
  std::function<QCoro::Task<>()> saveSessionToActivePlan{};
  // The working session's undo history: resets it to the current state,
  // attaches it to the planning state (a second attach does nothing), and
  // undoes or redoes one step from `context`, saying what changed.
  std::function<void()> resetSceneHistory{};
  std::function<void()> attachSceneHistory{};
  std::function<QCoro::Task<>(QWidget* context, bool undo)> applyUndoRedo{};
  // Sets the automatic 3D ground from its stored setting, and the 3D-tiles
  // ground lookup (metres, or nothing) at a point.
  std::function<void(bool on)> setAutoGround{};
  std::function<QCoro::Task<std::optional<double>>(double latitude, double longitude)> lookupGroundIn3dTiles{};
  // The update gates run a second after start: answers once done.
  std::function<QCoro::Task<>(QWidget* page)> checkUpdatesOnStart{};
  // Asks again whether this build may still be used, when the application
  // comes back to the foreground.
  std::function<void(QWidget* page)> recheckForcedUpdate{};
  // Opens the reminders sheet on `context` (for a tapped notice that is no
  // plan notice).
  std::function<void(QWidget* context)> openRemindersSheet{};
  // Closes the home overlays and selections.
  std::function<void()> closeHomeOverlays{};
};
inline common::Port<HomePageServicesPort> homePageServicesPort{"home/page/HomePageServicesPort",
                                                               common::PortNeed::optional};

// The layers above the home map that a back press closes, one at a time, in
// the order listed; each answers whether it closed something. Start-up
// fills those whose subsystem exists; an empty member has nothing open.
struct HomeBackLayersPort {
  std::function<bool()> closeHomeMenu{};
  std::function<bool()> popSidePane{};
  std::function<bool()> dismissMapPopup{};
  std::function<bool()> dismissOverlayFlow{};
  std::function<bool()> runLastHomeCloseAction{};
  // The viewfinder's open panel: closes it (the press is consumed whether a
  // closer is registered or not).
  std::function<void()> closeViewfinderPanel{};
  // The ephemeris page: whether it has a step back, and taking it.
  std::function<bool()> ephemerisHasStepBack{};
  std::function<void()> ephemerisStepBack{};
  // Whether anything is selected on the home map, and clearing it.
  std::function<bool()> hasHomeSelection{};
  std::function<void()> clearHomeSelections{};
};
inline common::Port<HomeBackLayersPort> homeBackLayersPort{"home/page/HomeBackLayersPort", common::PortNeed::optional};

// Where a tapped reply or update notice leads: the community feature's
// conversation and update notice actions. While a member is empty the tap
// is logged and stays pending (answered false).
struct HomePushTapPort {
  std::function<QCoro::Task<bool>(QWidget* context, community::FeedbackPushMessage message)> openFeedbackReply{};
  std::function<QCoro::Task<bool>(QWidget* context, community::FeedbackPushMessage message)> openAppUpdate{};
};
inline common::Port<HomePushTapPort> homePushTapPort{"home/page/HomePushTapPort", common::PortNeed::optional};

}  // namespace orvane::home
