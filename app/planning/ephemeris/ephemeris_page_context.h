#pragma once

#include <QColor>
#include <memory>
#include <optional>
#include <string>

#include "common/context/core/scale_step_profile.h"
#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/embed_options.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// What a tab body of the ephemeris page may read and ask of its page. The
// page owns it and outlives every body it builds; a body that queues work
// checks `aliveFlag()` before it touches the page again. UI thread only.
class EphemerisPageContext {
 public:
  virtual ~EphemerisPageContext() = default;

  // The notifiers below are the page's: a body listens to them and never sets them.
  // The current tab, 0..4.
  virtual platform::ValueNotifier<int>& currentTab() = 0;
  // The key of the section a tab should highlight; none most of the time.
  // A body shows it only while it is the current tab.
  virtual platform::ValueNotifier<std::optional<std::string>>& highlightedSection() = 0;
  // The date-time panel's level (0 open .. 4 collapsed), animated.
  virtual platform::ValueNotifier<double>& panelLevel() = 0;
  // True while one of the astro-target kinds is shown on the map.
  virtual platform::ValueNotifier<bool>& astroTargetOnMap() = 0;
  // The accent colour of a tab.
  virtual QColor tabAccent(int tab) const = 0;

  // Opens a tool: a list tool as its full-screen card, the others embedded
  // in place of the tabs (with `options` as their arguments).
  virtual void openTool(EmbedKind tool, const EmbedOptions& options = {}) = 0;
  // Closes the active tool, if any.
  virtual void closeTool() = 0;
  virtual std::optional<EmbedKind> currentTool() const = 0;

  // Hands the panel a level profile; with `snap` a level off the profile
  // moves to the nearest allowed one.
  virtual void setPanelProfile(const common::ScaleStepProfile& profile, bool snap) = 0;
  // Tells the panel that sky-search results are shown or hidden.
  virtual void setResultsShown(bool shown) = 0;
  // The panel to the rest level of its profile, or to level 4.
  virtual void restorePanelRest() = 0;
  virtual void expandPanelCompact() = 0;

  // False once the page has ended.
  virtual std::shared_ptr<const bool> aliveFlag() const = 0;
  bool alive() const { return *aliveFlag(); }
};

}  // namespace orvane::planning
