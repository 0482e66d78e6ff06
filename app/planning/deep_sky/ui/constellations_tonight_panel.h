#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planning/deep_sky/constellations_tonight_panel_state.h"
#include "planning/deep_sky/ui/constellation_rows.h"
#include "planning/deep_sky/ui/night_list_card.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {
class ExpandableSectionHeader;
}

namespace orvane::planning {

// The picture that leads a row, for a constellation abbreviation.
using ConstellationLeadingBuilder = std::function<QWidget*(QWidget* parent, const std::string& abbreviation)>;

// One constellation of the panel: the tappable head (leading picture, title,
// subtitle and chips) that uses the constellation, the chevron that shows or
// hides its facts, and the facts below, faded in (180 ms) while expanded.
class ConstellationRowView : public QWidget {
 public:
  // `makeDetails` builds the facts view (null: none) each time the row expands.
  ConstellationRowView(ConstellationRow row, QWidget* leading, bool expanded, std::function<QWidget*()> makeDetails,
                       std::function<void()> onUse, std::function<void()> onToggle, QWidget* parent = nullptr);
  ~ConstellationRowView() override;

  const ConstellationRow& row() const { return row_; }
  bool isExpanded() const { return expanded_; }
  // Turns the chevron and fades the facts in or out.
  void setExpanded(bool expanded);
  QWidget* head() const { return head_; }
  common::ExpandableSectionHeader* chevron() const { return chevron_; }
  // The facts while they are shown or fading out; else null.
  QWidget* details() const { return details_; }

 private:
  void showDetails();

  ConstellationRow row_;
  bool expanded_;
  std::function<QWidget*()> makeDetails_;
  QWidget* head_ = nullptr;
  common::ExpandableSectionHeader* chevron_ = nullptr;
  QWidget* details_ = nullptr;
  platform::ui::Animation fade_;
  platform::ListenerHandle fadeListener_;
  platform::ListenerHandle fadeStatusListener_;
};

// The constellations that can be shot in the coming night at the planning
// place, best first, with a timeline of the five best; or, while a
// constellation is the selected sky target, its header card and its
// year-visibility card. Lays out again whenever its state asks.
class ConstellationsTonightPanel : public NightListCard {
 public:
  // `showTitle` is handed to the header card of the selected constellation.
  // Without `leadingBuilder` a row leads with the constellation's figure.
  // The panel lays out once it sits under the app's messages.
  ConstellationsTonightPanel(bool showTitle, ConstellationLeadingBuilder leadingBuilder, QWidget* parent = nullptr,
                             ConstellationsPanelServices services = appConstellationsPanelServices());
  ~ConstellationsTonightPanel() override;

  ConstellationsTonightPanelState& state() { return *state_; }
  bool showTitle() const { return showTitle_; }
  const std::vector<ConstellationRowView*>& rows() const { return rows_; }
  // What the last layout showed.
  ConstellationsPanelFrame::Content shownContent() const { return shown_; }
 private:
  void layOut(bool newMessages) override;
  void layOutSelected(const ConstellationTarget& target);
  void layOutList(const ConstellationsPanelFrame& frame);
  QWidget* leadingFor(const std::string& abbreviation);

  bool showTitle_;
  ConstellationLeadingBuilder leadingBuilder_;
  std::unique_ptr<ConstellationsTonightPanelState> state_;
  std::vector<ConstellationRowView*> rows_;
  ConstellationsPanelFrame::Content shown_ = ConstellationsPanelFrame::Content::loading;
  // What the shown rows were built from; an equal key keeps them and only
  // moves their expansion.
  std::optional<std::string> shownRowsKey_;
};

}  // namespace orvane::planning
