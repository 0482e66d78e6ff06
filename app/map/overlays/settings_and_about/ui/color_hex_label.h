#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "common/settings/argb_color.h"

namespace orvane::map {

// "#" and the colour's red, green and blue as six upper-case hexadecimal
// digits ("#3FE3B4"); the alpha is left out.
QString colorHexText(common::ArgbColor color);

// The colour's alpha as a whole percentage ("50%"), or none when opaque.
std::optional<QString> colorAlphaText(common::ArgbColor color);

// The hex text of a colour in the monospace family at 0.85 of the base size
// in the dim-text colour, and below it, right-aligned and a little smaller,
// its alpha percentage when it is not opaque.
class ColorHexLabel : public QWidget {
 public:
  explicit ColorHexLabel(common::ArgbColor color, QWidget* parent = nullptr);

  QString hexText() const { return colorHexText(color_); }
  std::optional<QString> alphaText() const { return colorAlphaText(color_); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont hexFont() const;
  QFont alphaFont() const;

  common::ArgbColor color_;
};

}  // namespace orvane::map
