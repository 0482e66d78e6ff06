/*
 * Keeps a row of tiles in step with the planner tab it owns. The tab's change signal, three
 * planning context listeners and each show event all lead to the same rebuild, which asks for
 * fresh tile contents and replaces the strip's whole set.
 */
#include "planning/ephemeris/timelapse/ui/timelapse_tab_body.h"

#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"

#include "common/context/planning_context.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "planning/ephemeris/timelapse/ui/timelapse_tiles.h"

namespace orvane::planning {

TimelapseTabBody::TimelapseTabBody(QWidget* parent, TimelapseTab::InputsProvider inputs)
    : QWidget(parent), tab_(new TimelapseTab(std::move(inputs), this)) {
  setObjectName("timelapseTab");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  strip_ = new EphemerisTileRow({}, std::nullopt, 0, this);
  column->addWidget(strip_);
  column->addStretch(1);
  connect(tab_, &TimelapseTab::changed, this, [this] { rebuild(); });
  common::PlanningContext& context = common::PlanningContext::instance();
  clockListener_ = context.clock().addListener([this] { rebuild(); });
  timelineListener_ = context.sunEventTimeline().addListener([this] { rebuild(); });
  positionsListener_ = context.skyBodyPositions().addListener([this] { rebuild(); });
  // This call may do nothing, since a body built before it is placed in a view tree finds no
  // texts; showEvent makes up for it.
  rebuild();
  // Runs after the changed signal is connected, so a change the restore reports reaches rebuild.
  tab_->restoreTimelapseChoices();
}

TimelapseTabBody::~TimelapseTabBody() = default;

void TimelapseTabBody::setHighlightedKey(std::optional<std::string> key) { strip_->setHighlightedKey(std::move(key)); }

void TimelapseTabBody::setPanelLevel(double level) { strip_->setPanelLevel(level); }

void TimelapseTabBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  rebuild();
}

void TimelapseTabBody::rebuild() {
  // Texts come from the view tree; until the body stands in it there is nothing to show.
  if (!common::LocalizationScope::nearest(this)) return;
  std::vector<EphemerisTile> tiles;
  // The loop variable is a mutable reference so that the key and the tap callback can be moved out
  // of the temporary list.
  for (TimelapseTileContent& content : buildTimelapseTiles(*tab_, this)) {
    EphemerisTile tile;
    tile.key = std::move(content.key);
    tile.title = content.title;
    tile.value = content.value;
    tile.hint = content.hint;
    tile.tap = std::move(content.tap);
    tiles.push_back(std::move(tile));
  }
  strip_->setTiles(std::move(tiles));
}

}  // namespace orvane::planning
