#pragma once

#include <QColor>
#include <QWidget>

namespace orvane::common::inline widgets {
class ThemedText;
}

namespace orvane::aerospace {

// The azimuth and elevation of a satellite as "az° / el°" in the state
// colour (0.85 × the base size, weight 800) on that colour at 12 % with
// rounded corners.
class AngleChip : public QWidget {
 public:
  AngleChip(double azimuthDegrees, double elevationDegrees, QColor stateColour, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  const QColor& stateColour() const { return colour_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont chipFont() const;

  QString text_;
  QColor colour_;
};

// A caption (dim text, 0.72 × the base size) over its value (text colour,
// 0.85 × the base size, bold), 2 px apart, each at most two lines.
class CaptionValueCell : public QWidget {
 public:
  CaptionValueCell(QString caption, QString value, QWidget* parent = nullptr);

  common::ThemedText* caption() const { return caption_; }
  common::ThemedText* value() const { return value_; }

 private:
  common::ThemedText* caption_;
  common::ThemedText* value_;
};

}  // namespace orvane::aerospace
