#pragma once

#include <QLabel>

namespace orvane::viewfinder {

// The heading of one overlay group in the overlay lists: the group's title in
// bold (700) at 0.85 times the base size in the secondary text colour,
// left-aligned, with 16 px above and 4 px below. Follows the theme.
class OverlayGroupHeading : public QLabel {
 public:
  static constexpr int kSpaceAbove = 16;
  static constexpr int kSpaceBelow = 4;

  explicit OverlayGroupHeading(const QString& title, QWidget* parent = nullptr);

 private:
  void applyTheme();
};

}  // namespace orvane::viewfinder
