#pragma once

#include <QWidget>

namespace orvane::planning {

// The catalogue's title row: a crescent in the accent colour, "Eclipses" in
// bold at 1.15 × the base size, and the info button with the catalogue's help.
class EclipseCatalogueHeader : public QWidget {
 public:
  explicit EclipseCatalogueHeader(QWidget* parent = nullptr);
};

}  // namespace orvane::planning
