#pragma once

#include <QAbstractButton>
#include <functional>
#include <string>

#include "platform/ui/theme.h"

namespace orvane::aerospace {

// A 36 × 36 icon button whose icon (Material name, 20 px) takes a colour of
// the theme, with a round press highlight and a tooltip.
class TintedIconButton : public QAbstractButton {
 public:
  using ColourRole = std::function<QColor(const platform::ui::ThemeColors&)>;

  TintedIconButton(std::string icon, ColourRole colour, std::function<void()> onPressed, QString tooltip,
                   QWidget* parent = nullptr, int iconSize = 20);

  QColor iconColour() const;
  // Shows another icon (Material name).
  void setIcon(std::string icon);
  QSize sizeHint() const override { return QSize(36, 36); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  ColourRole colour_;
  int iconSize_;
};

}  // namespace orvane::aerospace
