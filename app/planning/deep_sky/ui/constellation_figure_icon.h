#pragma once

#include <QWidget>
#include <string>

namespace orvane::planning {

// The 48 × 48 line figure of a constellation, lines in accent and stars in
// the text colour; empty while the sky catalogue is not loaded.
class ConstellationFigureIcon : public QWidget {
 public:
  explicit ConstellationFigureIcon(std::string abbreviation, QWidget* parent = nullptr);

  const std::string& abbreviation() const { return abbreviation_; }
  QSize sizeHint() const override { return {48, 48}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string abbreviation_;
};

}  // namespace orvane::planning
