#pragma once

class QWidget;

namespace orvane::aerospace {

// Paints the body of a corridor bottom panel: the surface colour at 97 % with
// a thin border and rounded top corners (20).
void paintCorridorPanelSurface(QWidget& panel);

}  // namespace orvane::aerospace
