#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "platform/ui/theme.h"

namespace orvane::weather {

// A colour read from the theme when painted, so that it follows the palette.
using ColorOf = std::function<QColor(const platform::ui::ThemeColors&)>;

// A rounded box filled and bordered in colours of the theme.
class TintedBox : public QWidget {
 public:
  TintedBox(ColorOf fill, ColorOf border, double radius, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ColorOf fill_;
  ColorOf border_;
  double radius_;
};

}  // namespace orvane::weather
