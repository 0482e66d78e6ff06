#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

// A theme colour picked by its role ("text", "dimText", "accent", ...).
using ThemeRole = QColor platform::ui::ThemeColors::*;

// One line of text that squeezes sideways to fit its width and never grows:
// drawn at its natural width, compressed horizontally by width / natural
// width when it is wider than the room it has; its height is the line's.
class FittedLabel : public QWidget {
 public:
  // `size` is a multiple of the theme's body text size; `lineHeight` a
  // multiple of the font's own line height.
  FittedLabel(QString text, double size, int weight, ThemeRole colour, QWidget* parent = nullptr,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

  void setText(const QString& text);
  const QString& text() const { return text_; }
  void setColour(ThemeRole colour);
  ThemeRole colour() const { return colour_; }
  // A font family instead of the theme's ("Nunito"); empty for the theme's.
  void setFamily(const QString& family);
  const QString& family() const { return family_; }
  void setLineHeight(double factor);
  // The font the text is drawn in.
  QFont textFont() const;
  // The text's natural width, and the horizontal scale it is drawn at now.
  double naturalWidth() const;
  double horizontalScale() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  double size_;
  int weight_;
  ThemeRole colour_;
  Qt::Alignment alignment_;
  QString family_;
  double lineHeight_ = 1.0;
};

// The scale a text of natural width `natural` is drawn at in `available`
// pixels: available / natural when it does not fit, else 1.
double fittedLabelScale(double natural, double available);

}  // namespace orvane::common::widgets
