#pragma once

class QKeyEvent;
class QWidget;

namespace orvane::home {

class HomePage;

// The home page stays the root navigator's first route, so back and Escape
// first close what is open over the map or the viewfinder, one layer at a
// time: the home menu, the focused pane's nested page, the side pane, the
// map's floating popup, an overlay flow, the last home close action, the
// viewfinder's panel, the ephemeris page's step back, then the map
// selection (viewfinder closed) or the viewfinder itself. Answers whether it
// closed something; false when nothing was open.
bool handleHomeBack(HomePage& page);

// Escape pressed: left to a text field being edited and to a dialog or sheet
// (they close themselves); a page pushed over home is popped; on home itself
// the back order runs. Answers whether the key was consumed.
bool handleEscapeKey(HomePage& page, const QKeyEvent& event);

// Command or Control with Z (and Shift to redo) outside a text field: undoes
// or redoes one step of the working session on the focused pane. Answers
// whether the key was consumed.
bool handleUndoRedoKey(HomePage& page, const QKeyEvent& event);

// Clears the home map's selections: the selected pin and whatever else the
// map selects (the selection services of start-up).
void clearHomeSelections();

// Whether `widget` is, or lies inside, an editable text.
bool isInsideEditableText(const QWidget* widget);
// Whether `widget` lies on a dialog or sheet route rather than a page.
bool isOnPopupRoute(const QWidget* widget);

}  // namespace orvane::home
