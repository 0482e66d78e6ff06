#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>

class QPainter;

namespace orvane::home {

// The dimmed screen of the welcome guide with a rounded hole over the
// control it explains: black at `dimOpacity` everywhere but the target, whose
// edge gets a faint light outline. Without a target the whole canvas is dimmed.
struct SpotlightPainter {
  std::optional<QRectF> target{};
  double cornerRadius = 20;
  double dimOpacity = 0.72;

  void paint(QPainter& painter, QSizeF size) const;
  // Only a moved or resized target (or one that came or went) repaints.
  bool shouldRepaint(const SpotlightPainter& old) const { return target != old.target; }
};

}  // namespace orvane::home
