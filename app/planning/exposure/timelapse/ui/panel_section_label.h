#pragma once

#include <QLabel>
#include <string>

namespace orvane::planning {

// A section title of the timelapse sheet: bold text in the accent colour.
class PanelSectionLabel : public QLabel {
 public:
  explicit PanelSectionLabel(const std::string& text, QWidget* parent = nullptr);
};

}  // namespace orvane::planning
