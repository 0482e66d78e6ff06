#pragma once

#include <QWidget>

namespace orvane::home {

// The soft top edge of the date-time panel's lower block, drawn as
// panelEdgeShadeLook says for its fraction; it takes no pointer input of its
// own and its height follows the fraction (12 × f px).
class PanelEdgeShade : public QWidget {
 public:
  explicit PanelEdgeShade(QWidget* parent = nullptr);

  void setFraction(double fraction);
  double fraction() const { return fraction_; }
  // The height the shade takes at its fraction, px (0 when it draws nothing).
  int shadeHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double fraction_ = 1;
};

}  // namespace orvane::home
