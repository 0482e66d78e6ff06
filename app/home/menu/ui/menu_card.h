#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace orvane::home {

// The home menu's card: a rounded box filled with "surface" and outlined in
// "border", holding its children.
class MenuCard : public QWidget {
 public:
  explicit MenuCard(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A tap area of the home menu: transparent, tinted while hovered or pressed,
// running its action on a click.
class MenuTapArea : public QAbstractButton {
 public:
  explicit MenuTapArea(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The corner radius of the menu's cards, logical pixels.
inline constexpr double kMenuCardRadius = 12;

}  // namespace orvane::home
