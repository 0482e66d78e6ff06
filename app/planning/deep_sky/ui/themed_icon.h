#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "platform/ui/theme.h"

namespace orvane::planning {

// A Material icon of a given size in a theme colour, repainted when the
// theme changes.
class ThemedIcon : public QWidget {
 public:
  using ColourRole = std::function<QColor(const platform::ui::ThemeColors&)>;

  ThemedIcon(std::string name, int size, ColourRole colour, QWidget* parent = nullptr);

  const std::string& name() const { return name_; }
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string name_;
  int size_;
  ColourRole colour_;
};

// The chevron pointing to the end side of the view's text direction
// (right in left-to-right languages), or to the start side.
std::string chevronTowardsEnd(const QWidget* view);
std::string chevronTowardsStart(const QWidget* view);

}  // namespace orvane::planning
