#pragma once

#include <QWidget>
#include <string>

#include "common/sky/sky_symbols.h"

namespace orvane::common::inline widgets {

// Shows a sky-body symbol: the Sun as a shaded disc, the Moon as a disc with
// its phase and turned to its bright limb, the Milky-Way core as a glowing
// bulge with its dust lane; at the symbol's opacity.
class SkySymbolView : public QWidget {
 public:
  explicit SkySymbolView(SkySymbol symbol, QWidget* parent = nullptr);

  const SkySymbol& symbol() const { return symbol_; }
  // "sun", "moon", "mwc".
  const std::string& key() const { return symbol_.key; }
  // Shows another state of the symbol; repaints when it changed.
  void setSymbol(SkySymbol symbol);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SkySymbol symbol_;
};

}  // namespace orvane::common::widgets
