#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace orvane::platform::ui {
struct ThemeColors;
}

namespace orvane::planning {

// A marker text as laid out in `width` pixels: two wrapped lines at most,
// the second ending with an ellipsis when the text does not fit.
QString skyMarkerText(const QString& text, const QFont& font, int width);

// The frame of a marker text on the dome: `box` filled with the theme's
// background at 0.76 and outlined 0.8 px wide in `colour` at 0.65, corners of 6.
void paintSkyMarkerFrame(QPainter& painter, const QRectF& box, const QColor& colour,
                         const platform::ui::ThemeColors& colors);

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
