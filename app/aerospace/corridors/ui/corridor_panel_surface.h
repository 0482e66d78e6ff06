#pragma once

class QScrollArea;
class QWidget;

namespace orvane::aerospace {

// Paints the body of a corridor bottom panel: the surface colour at 97 % with
// a thin border and rounded top corners (20).
void paintCorridorPanelSurface(QWidget& panel);

// The scrolling body of a corridor panel around `content`: vertical only,
// frameless, over the panel's surface.
QScrollArea* corridorPanelScrollArea(QWidget* content, QWidget* panel);

}  // namespace orvane::aerospace
