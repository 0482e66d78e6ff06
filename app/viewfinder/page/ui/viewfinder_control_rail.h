#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "viewfinder/page/core/background_entries.h"
#include "viewfinder/page/core/control_rail_rules.h"

namespace orvane::common::inline widgets {
class ControlRail;
class RoundIconButton;
}  // namespace orvane::common::inline widgets

namespace orvane::viewfinder {

class ViewfinderPage;

// What the rail is given beyond the page.
struct ViewfinderControlRailParams {
  // Opens the settings sheet, at the named overlay group's section when one
  // is given; empty: the sheet is not on this page.
  std::function<void(std::optional<std::string> section)> onLayers{};
};

// The rail of round buttons on the right of the viewfinder page. A full page
// gets the side column (the Layers button, the sky search button, one glass
// panel per control group, the show/hide toggle); a page in a workspace pane
// gets the compact rail, whose entries that do not fit the height go into
// its "More" menu. Every tap runs the control through the page; the rail
// keeps no state of its own and is built again from the page after each
// rebuild (only when what it shows changed) and when the pinned list changes.
class ViewfinderControlRail : public QWidget {
 public:
  static constexpr int kGap = 8;
  static constexpr int kEdge = 10;
  // The side column's section grows and shrinks over this time.
  static constexpr std::chrono::milliseconds kSectionResize{240};

  ViewfinderControlRail(ViewfinderPage& page, ViewfinderControlRailParams params);
  ~ViewfinderControlRail() override;

  // Places the rail at the page's right edge and builds it again when what it shows changed.
  void follow();
  // The view placed on the page in the rail's stead, holding it (the
  // reporter of the control column); the rail itself when none.
  void setFrame(QWidget* frame) { frame_ = frame; }

  bool compact() const { return look_ && look_->layout.compact; }
  // The compact rail while that layout shows; null otherwise.
  common::ControlRail* compactRail() const { return compactRail_; }
  // The button of a control id (object name "vr.control." + id) or of the
  // rail's own entries ("vr.settings_button", "vr.controls_toggle",
  // "vr.sky_search"); null when not shown.
  QWidget* button(const QString& objectName) const;

 protected:
  // New messages: the rail is built again in them.
  void changeEvent(QEvent* event) override;

 private:
  // Everything the rail shows, compared between two page rebuilds.
  struct Look {
    ControlRailLayout layout;
    bool collapsed = false;
    bool skySearchOpen = false;
    bool aerialSimulationOn = false;
    bool searchPinned = false;
    std::vector<CompactRailEntry> entries;
    std::vector<CompactRailOverflowEntry> overflow;
    std::vector<std::pair<std::string, bool>> activeById;  // shown ids with their active state
    bool playing = false;
    bool framePortrait = false;
    // The "Background" group's quick switches.
    BackgroundPanel backgroundPanel;
    bool operator==(const Look&) const = default;
  };
  Look lookNow() const;
  // Sizes the rail to what it holds and puts it at the page's right edge.
  void place();
  void rebuild(const Look& look);
  QWidget* buildSideColumn(const Look& look);
  QWidget* buildCompactRail(const Look& look);
  // The glass panel of a group's first `count` ids; null when it holds none.
  QWidget* buildGroupPanel(const std::string& groupName, const std::vector<std::string>& ids, std::size_t count);
  QWidget* buildControlButton(const std::string& id);
  common::RoundIconButton* buildSkySearchButton();
  common::RoundIconButton* buildLayersButton();
  QWidget* buildToggle(bool collapsed);
  void openLayers(std::optional<std::string> section);
  void tap(const std::string& id);
  // How many buttons an id of a group panel takes.
  int entryCountOf(const std::string& id) const;
  QString controlText(const std::string& id) const;
  QString groupText(const std::string& groupName) const;
  QString overlayGroupText(const std::string& group) const;
  void resizeSection(int from, int to);

  QPointer<ViewfinderPage> page_;
  ViewfinderControlRailParams params_;
  QWidget* frame_ = this;
  std::optional<Look> look_;
  QWidget* content_ = nullptr;
  common::ControlRail* compactRail_ = nullptr;
  // The side column's section between the Layers button and the toggle, and
  // its height on screen while it grows or shrinks.
  QWidget* section_ = nullptr;
  int sectionFrom_ = 0;
  int sectionTo_ = 0;
  platform::ui::Animation sectionResize_{platform::ui::Motion{kSectionResize, platform::ui::curves::easeInOut}};
  platform::ListenerHandle sectionListening_;
  platform::ListenerHandle pinnedListening_;
};

// Puts the rail over the page as its control column, whose rectangle the
// page keeps; it follows every rebuild of the page, and the page's body
// chrome with it.
ViewfinderControlRail* installControlRail(ViewfinderPage& page, ViewfinderControlRailParams params = {});

}  // namespace orvane::viewfinder
