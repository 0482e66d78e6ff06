#pragma once

class QScrollArea;
class QWidget;

namespace orvane::common::inline widgets {

// A card as the content of a sheet: the scroll area around it answers the
// card's own height for a width, so the sheet takes the card's height, and
// scrolls the card once the window is lower than that. Mouse drags scroll it
// like the sheet's other content.
QScrollArea* scrollingCardSheet(QWidget* card);

}  // namespace orvane::common::widgets
