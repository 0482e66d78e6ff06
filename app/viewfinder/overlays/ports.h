#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <vector>

#include "common/state/core/port_registry.h"
#include "viewfinder/overlays/core/meteor_radiant_labels.h"

class QWidget;

namespace orvane::viewfinder {

class OverlayPreferences;

// Where the overlay preferences are stored: the encoding of the AR and
// compass overlay sets belongs to the viewfinder's overlay settings. Without
// it a change holds for this run only.
struct OverlayPrefsStorePort {
  std::function<void(const OverlayPreferences& preferences)> persistOverlayPrefs{};
};
inline common::Port<OverlayPrefsStorePort> overlayPrefsStorePort{"viewfinder/overlays/OverlayPrefsStorePort",
                                                                 common::PortNeed::optional};

// The meteor showers the overlay marks and their names, which belong to the
// meteor feature. Without it no radiant is drawn and a name shows as its code.
struct OverlaysMeteorShowersPort {
  // The showers of `mode` with their radiants for the viewfinder's place and
  // planning time.
  std::function<std::vector<MeteorRadiant>(MeteorOverlayMode mode)> viewfinderMeteorShowers{};
  // The shower-name tables of every language.
  std::function<const MeteorShowerNameTables&()> meteorShowerNames{};
};
inline common::Port<OverlaysMeteorShowersPort> overlaysMeteorShowersPort{"viewfinder/overlays/OverlaysMeteorShowersPort",
                                                                         common::PortNeed::optional};

// The actions of the overlay menu's items, which belong to the overlay menu
// with its item list: the sheet listing an item's modes (shown only when it
// has any) and switching an item on or off. Without them a tapped item is
// logged as not available.
struct OverlayItemActionsPort {
  std::function<QCoro::Task<>(QWidget* context, OverlayPreferences& preferences, const std::string& itemId)>
      showOverlayItemModes{};
  std::function<QCoro::Task<>(QWidget* context, OverlayPreferences& preferences, const std::string& itemId)>
      toggleOverlayItem{};
};
inline common::Port<OverlayItemActionsPort> overlayItemActionsPort{"viewfinder/overlays/OverlayItemActionsPort",
                                                                   common::PortNeed::optional};

}  // namespace orvane::viewfinder
