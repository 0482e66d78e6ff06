#pragma once

#include <QWidget>

#include "map/engines/core/home_map_style.h"

namespace orvane::map {

// The credit line a style's tile provider asks to be shown ("© OpenStreetMap
// contributors"); empty for styles without raster tiles.
QString attributionTextFor(HomeMapStyle style);

// The attribution badge of a style: its credit on a small translucent pill.
class MapAttribution : public QWidget {
 public:
  explicit MapAttribution(HomeMapStyle style, QWidget* parent = nullptr);
  QString text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace orvane::map
