#include "planning/ephemeris/astro/ui/astro_tab_body.h"

#include <QPointer>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"

#include "planning/ephemeris/astro/ui/astro_target_views.h"
#include "planning/ephemeris/timelapse/ui/summary_tile_strip.h"

namespace orvane::planning {

AstroTabBody::AstroTabBody(QWidget* parent, ToolOpener openTool, Clock now)
    : QWidget(parent), openTool_(std::move(openTool)), now_(std::move(now)) {
  setObjectName("astroTab");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  strip_ = new SummaryTileStrip(this);
  column->addWidget(strip_);
  column->addStretch(1);
  rebuild();
}

void AstroTabBody::setHighlightedKey(std::string key) {
  highlighted_ = std::move(key);
  rebuild();
}

void AstroTabBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  rebuild();
}

void AstroTabBody::rebuild() {
  // Texts come from the view tree; until the body stands in it there is nothing to show.
  if (!common::LocalizationScope::nearest(this)) return;
  const base::DateTime now = now_();
  loadCometOfTheMoment(state_, now);
  std::vector<SummaryTile> tiles;
  QPointer<AstroTabBody> self(this);
  for (AstroTileContent& content : buildAstroTiles(state_, now, this)) {
    const AstroTileTool tool = content.tool;
    tiles.push_back({std::move(content.key), content.title, content.value, content.subtitle, [self, tool] {
                       if (self) self->tap(tool);
                     }});
  }
  strip_->setTiles(std::move(tiles), highlighted_);
}

void AstroTabBody::tap(AstroTileTool tool) {
  if (tool == AstroTileTool::astroTargets && !openTool_) {
    openAstroTargetCard(this, {});
    return;
  }
  if (openTool_) openTool_(tool);
}

}  // namespace orvane::planning
