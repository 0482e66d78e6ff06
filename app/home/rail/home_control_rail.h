#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "common/geo/home_map_pin_kind.h"
#include "platform/core/listener_handle.h"

class QScrollArea;

namespace orvane::home {

// What the rail needs of the home page it stands on.
struct HomeRailHost {
  // Whether the VR cell is drawn in the accent colour and a press switches
  // the viewfinder off: the viewfinder is on and the workspace shows both panes.
  std::function<bool()> viewfinderBesideMap{};
  std::function<void()> switchViewfinderOff{};
};

// The control rail at the top right of the home map: the search button, the
// VR cell, the pin toolbar (camera pin, scene pin, add marker and, for staff,
// building areas), the zoom control, the map toolbar (layers, current
// location and, while the map is turned or tilted, the compass), each block 8
// apart, in a scrolling column above the collapse toggle. Collapsed, only the
// toggle remains; during a map editing step (offline area, building area)
// the rail is the search button alone, and while the track recording is
// expanded there is none. Every button carries its tour anchor as its object
// name.
// Rebuilt when the collapse flag, the pins, the signed-in account or the map
// change.
class HomeControlRail : public QWidget {
 public:
  static constexpr int kGap = 8;
  static constexpr int kToggleHeight = 30;

  explicit HomeControlRail(HomeRailHost host, QWidget* parent = nullptr);

  // Builds the buttons anew from the current state.
  void rebuild();
  // Places the rail at (top 3, right 10) of `safeArea` in a window of height
  // `windowHeight`, leaving `bottomCover` (the panel or sheet over the
  // bottom of the map) free.
  void place(const QRect& safeArea, int windowHeight, int bottomCover);

  // The button under the tour anchor `anchor`, or nullptr.
  QAbstractButton* button(const char* anchor) const;
  // The anchors of the buttons shown, top to bottom.
  std::vector<std::string> anchors() const;
  QScrollArea* scrollArea() const { return scroll_; }

 private:
  QWidget* buildColumn();
  QWidget* pinButton(common::HomeMapPinKind kind);
  QWidget* collapseToggle();
  // The rail's shape now.
  enum class Shape { full, searchOnly, none };
  Shape shape() const;
  void onPinPressed(common::HomeMapPinKind kind);
  void layOut();

  HomeRailHost host_;
  QScrollArea* scroll_ = nullptr;
  // The collapse toggle below the column, or the lone search button.
  QWidget* tail_ = nullptr;
  QRect safeArea_;
  int windowHeight_ = 0;
  int bottomCover_ = 0;
  std::vector<platform::ListenerHandle> listeners_;
};

// The anchors of the rail's buttons.
inline constexpr const char* kRailSearchAnchor = "home.rail.search";
inline constexpr const char* kRailVrAnchor = "home.rail.vr";
inline constexpr const char* kRailCameraPinAnchor = "home.rail.camera_pin";
inline constexpr const char* kRailScenePinAnchor = "home.rail.scene_pin";
inline constexpr const char* kRailAddMarkerAnchor = "home.rail.add_marker";
inline constexpr const char* kRailBuildingAreaAnchor = "home.rail.building_area";
inline constexpr const char* kRailZoomAnchor = "home.rail.zoom";
inline constexpr const char* kRailLayersAnchor = "home.rail.layers";
inline constexpr const char* kRailLocateAnchor = "home.rail.locate";
inline constexpr const char* kRailCompassAnchor = "home.rail.compass";
// The object names of the collapse toggle and of the search button that
// stands alone during a map editing step, which are no tour anchors.
inline constexpr const char* kRailSearchOnlyName = "rail_search_only";
inline constexpr const char* kRailCollapseToggleName = "rail_collapse_toggle";

}  // namespace orvane::home
