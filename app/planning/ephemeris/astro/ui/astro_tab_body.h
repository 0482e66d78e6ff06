#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "planning/ephemeris/astro/astro_tab_data.h"
#include "planning/ephemeris/astro/ui/astro_tab_tiles.h"

namespace orvane::planning {

class SummaryTileStrip;

// The Astro tab of the ephemeris page: tonight, meteor, comet and eclipse
// tiles. The Tonight tile opens the tonight's-sky card; the others ask
// `openTool` (the page's tools) and do nothing without one.
class AstroTabBody : public QWidget {
 public:
  using ToolOpener = std::function<void(AstroTileTool tool)>;
  using Clock = std::function<base::DateTime()>;

  explicit AstroTabBody(QWidget* parent = nullptr, ToolOpener openTool = {}, Clock now = base::DateTime::now);

  SummaryTileStrip* tiles() const { return strip_; }
  const AstroTabState& state() const { return state_; }
  void setHighlightedKey(std::string key);
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void tap(AstroTileTool tool);

  ToolOpener openTool_;
  Clock now_;
  AstroTabState state_;
  SummaryTileStrip* strip_;
  std::string highlighted_;
};

}  // namespace orvane::planning
