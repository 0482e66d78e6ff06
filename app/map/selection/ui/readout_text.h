#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace orvane::map {

// Draws `text` bold on one line in `colour`, scaled down to fit `box` and
// centred; the form a value takes in a readout and as an action's icon.
void paintReadoutText(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                      const QFont& font);

// A value as a readout: bold, one line, scaled down to fit, centred.
class ReadoutText : public QWidget {
 public:
  ReadoutText(QString text, QColor colour, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  void setText(QString text);
  void setColour(QColor colour);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont font() const;

  QString text_;
  QColor colour_;
};

}  // namespace orvane::map
