#pragma once

namespace orvane::map {

// The margins of the home page's floating messages, logical pixels.
struct FloatingMessageMargins {
  int left = 15;
  int top = 5;
  int right = 15;
  int bottom = 10;
  friend bool operator==(const FloatingMessageMargins&, const FloatingMessageMargins&) = default;
};

// 15, 5, 15 and 10; while a bottom panel of `panelHeight` covers less than
// half of the window, messages sit 10 above it instead (bottom margin
// panelHeight + 10, rounded). A taller panel, none, or a value that is not a
// number keeps the plain margins: short messages then float over the panel.
FloatingMessageMargins floatingMessageMargins(double panelHeight, double windowHeight);

}  // namespace orvane::map
