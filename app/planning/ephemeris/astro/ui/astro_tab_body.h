#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "planning/ephemeris/astro/astro_tab_data.h"
#include "planning/ephemeris/astro/ui/astro_tab_tiles.h"

namespace orvane::planning {

class EphemerisTileRow;

// The Astro tab of the ephemeris page: tonight, meteor, comet and eclipse
// tiles. The Tonight tile opens the tonight's-sky card; the others ask
// `openTool` (the page's tools) and do nothing without one.
class AstroTabBody : public QWidget {
 public:
  using ToolOpener = std::function<void(AstroTileTool tool)>;
  using Clock = std::function<base::DateTime()>;

  explicit AstroTabBody(QWidget* parent = nullptr, ToolOpener openTool = {}, Clock now = base::DateTime::now);

  void setToolOpener(ToolOpener openTool) { openTool_ = std::move(openTool); }
  EphemerisTileRow* tiles() const { return strip_; }
  const AstroTabState& state() const { return *state_; }
  void setHighlightedKey(std::optional<std::string> key);
  void setPanelLevel(double level);
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void tap(AstroTileTool tool);

  ToolOpener openTool_;
  Clock now_;
  std::shared_ptr<AstroTabState> state_ = std::make_shared<AstroTabState>();
  EphemerisTileRow* strip_;
};

}  // namespace orvane::planning
