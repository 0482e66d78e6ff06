#pragma once

#include <QWidget>

namespace orvane::user_data {

// The box of one marker editor section card: filled with the surface colour,
// outlined in the border colour, corners of 12 and 12 px of inner spacing
// around the card's header and body.
class EditorSectionFrame : public QWidget {
 public:
  static constexpr int kPadding = 12;
  static constexpr double kRadius = 12;

  explicit EditorSectionFrame(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::user_data
