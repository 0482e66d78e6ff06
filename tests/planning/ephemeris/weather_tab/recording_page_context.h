/*
 * Stands in for the page that hosts a tab body, with state held in plain public members. A test
 * sets the notifiers directly, and the body sees the same objects through the overridden
 * accessors. Requests to open a tool end up in a list, while the panel calls do nothing.
 */
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "planning/ephemeris/ephemeris_page_context.h"

namespace orvane::testing {

// A page for tab bodies: its notifiers are set by the test, and the tools
// it is asked to open are recorded.
class RecordingPageContext : public planning::EphemerisPageContext {
 public:
  platform::ValueNotifier<int>& currentTab() override { return tab; }
  platform::ValueNotifier<std::optional<std::string>>& highlightedSection() override { return highlighted; }
  platform::ValueNotifier<double>& panelLevel() override { return level; }
  platform::ValueNotifier<bool>& astroTargetOnMap() override { return onMap; }
  QColor tabAccent(int) const override { return QColor(0x3F, 0xE3, 0xB4); }
  // Appends a copy of the request, so calls can be compared in order. currentTool() still reports
  // none afterwards.
  void openTool(planning::EmbedKind tool, const planning::EmbedOptions& options = {}) override { opened.emplace_back(tool, options); }
  void closeTool() override {}
  std::optional<planning::EmbedKind> currentTool() const override { return std::nullopt; }
  void setPanelProfile(const common::ScaleStepProfile&, bool) override {}
  void setResultsShown(bool) override {}
  void restorePanelRest() override {}
  void expandPanelCompact() override {}
  std::shared_ptr<const bool> aliveFlag() const override { return alive; }

  platform::ValueNotifier<int> tab{0};
  platform::ValueNotifier<std::optional<std::string>> highlighted{std::nullopt};
  platform::ValueNotifier<double> level{1};
  platform::ValueNotifier<bool> onMap{false};
  std::vector<std::pair<planning::EmbedKind, planning::EmbedOptions>> opened;
  // aliveFlag() shares ownership of this flag, so a holder can still read it after the page is
  // gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace orvane::testing
