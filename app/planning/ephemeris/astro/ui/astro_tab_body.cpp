/*
 * Shows the Astro tiles and routes taps on them. Each rebuild starts the comet load with the
 * shared state, builds the tile contents from that state and hands them to the strip. The load's
 * callback rebuilds again, so the comet appears once it is known.
 */
#include "planning/ephemeris/astro/ui/astro_tab_body.h"

#include <QPointer>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"

#include "planning/ephemeris/astro/ui/astro_target_views.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"

namespace orvane::planning {

AstroTabBody::AstroTabBody(QWidget* parent, ToolOpener openTool, Clock now)
    : QWidget(parent), openTool_(std::move(openTool)), now_(std::move(now)) {
  setObjectName("astroTab");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  strip_ = new EphemerisTileRow({}, std::nullopt, 0, this);
  column->addWidget(strip_);
  column->addStretch(1);
  // Does nothing when the parent is not in the view tree yet; showEvent then makes the first real
  // build.
  rebuild();
}

void AstroTabBody::setHighlightedKey(std::optional<std::string> key) { strip_->setHighlightedKey(std::move(key)); }

void AstroTabBody::setPanelLevel(double level) { strip_->setPanelLevel(level); }

void AstroTabBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  rebuild();
}

void AstroTabBody::rebuild() {
  // Texts come from the view tree; until the body stands in it there is nothing to show.
  if (!common::LocalizationScope::nearest(this)) return;
  const base::DateTime now = now_();
  // The load callback and the tile taps can outlive this widget, so they check the pointer before
  // they use it.
  QPointer<AstroTabBody> self(this);
  loadCometOfTheMoment(state_, now, [self] {
    if (self) self->rebuild();
  });
  std::vector<EphemerisTile> tiles;
  for (AstroTileContent& content : buildAstroTiles(*state_, now, this)) {
    const AstroTileTool tool = content.tool;
    EphemerisTile tile;
    tile.key = std::move(content.key);
    tile.title = content.title;
    tile.value = content.value;
    tile.hint = content.subtitle;
    tile.tap = [self, tool] {
      if (self) self->tap(tool);
    };
    tiles.push_back(std::move(tile));
  }
  strip_->setTiles(std::move(tiles));
}

// An opener, when set, receives each tool, astroTargets included. Without one that tile opens the
// card itself, with no embed step, and the other tiles do nothing.
void AstroTabBody::tap(AstroTileTool tool) {
  if (tool == AstroTileTool::astroTargets && !openTool_) {
    openAstroTargetCard(this, {});
    return;
  }
  if (openTool_) openTool_(tool);
}

}  // namespace orvane::planning
