#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvane::planning {

// The small framed name of a marker on the sky dome: the theme's background
// at 0.76, a 0.8-pixel border of the label colour at 0.65, corners of 6, the
// text bold at 0.72 of the body size, two lines at most with an ellipsis.
class SkyMarkerLabel : public QWidget {
 public:
  SkyMarkerLabel(QString text, QColor colour, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  // The text as drawn in the width left by the padding.
  QString shownText(int width) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont textFont() const;

  QString text_;
  QColor colour_;
};

}  // namespace orvane::planning
