#pragma once

#include <QColor>
#include <QRectF>
#include <string>

class QPainter;

namespace orvane::camera {

// The drawing of the focus strip: a rounded track of ticks that slide with
// the animation phase, the readout in the middle, dimmed while the camera
// refuses focus moves.
class FocusStripPainter {
 public:
  struct Fields {
    double phase = 0;
    int direction = 0;
    std::string readoutText;
    std::string readoutUnit;
    QColor accent;
    bool unavailable = false;
  };

  // Takes new fields; answers whether the strip must be drawn again (the
  // colour alone does not ask for it).
  bool update(Fields fields);
  const Fields& fields() const { return fields_; }

  void paint(QPainter& painter, const QRectF& rect) const;

 private:
  Fields fields_;
};

}  // namespace orvane::camera
