#pragma once

#include <QColor>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/geo/home_map_pin_kind.h"

namespace orvane::map {

// The glyph of a pin on buttons and rails: the pin's icon (an outlined camera
// or landscape) above a small arrow that points up when highlighted and down
// otherwise. The glyph is g logical pixels; the arrow a = g x 14/17 sits in a
// box 9/14 of a high and may overflow it. Without a colour of its own it takes
// the text colour of the widget around it.
class PinBadge : public QWidget {
 public:
  PinBadge(common::HomeMapPinKind kind, double glyphSize, bool highlight = false,
           std::optional<QColor> colour = std::nullopt, QWidget* parent = nullptr);

  common::HomeMapPinKind kind() const { return kind_; }
  bool highlight() const { return highlight_; }
  double glyphSize() const { return glyphSize_; }
  const std::optional<QColor>& colour() const { return colour_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double arrowSize() const { return glyphSize_ * 14.0 / 17.0; }
  double arrowBoxHeight() const { return arrowSize() * 9.0 / 14.0; }

  common::HomeMapPinKind kind_;
  double glyphSize_;
  bool highlight_;
  std::optional<QColor> colour_;
};

// A pin badge for a square of `size` logical pixels: the glyph 17/26 of it,
// so that the arrow takes 14/26 and its box 9/26.
PinBadge* buildPinBadge(common::HomeMapPinKind kind, std::optional<QColor> colour, double size, bool highlight = false,
                        QWidget* parent = nullptr);

// A square, borderless, transparent button of exactly `size` logical pixels
// showing the pin badge (glyph 0.58 of the size, no highlight, the text
// colour), with `tooltip`; a click runs `action`.
QToolButton* buildPinIconButton(common::HomeMapPinKind kind, const QString& tooltip, std::function<void()> action,
                                int size, QWidget* parent = nullptr);

}  // namespace orvane::map
