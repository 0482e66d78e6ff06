#pragma once

class QAbstractScrollArea;

namespace orvane::common::inline widgets {

// Gives `area` thin rounded scroll bar thumbs in the theme's border colour on
// a transparent track, instead of the platform's bars, now and after every
// theme change.
void useThinScrollBars(QAbstractScrollArea* area);

}  // namespace orvane::common::widgets
