#pragma once

#include <QRectF>
#include <QWidget>

namespace orvane::common {
class MeasuredRectReporter;
}

namespace orvane::viewfinder {

class ViewfinderPage;

// The control column over the page's top-right corner: `column` (the rail)
// inside a reporter that tells the page where it stands after every move or
// resize, and the empty rectangle once it is gone. Returns the reporter, the
// view to place on the page.
common::MeasuredRectReporter* buildControlColumnOverlay(ViewfinderPage& page, QWidget* column);

// Keeps the column's rectangle (page coordinates, logical px) while the page
// is shown and it changed, and hands it to the page's body.
void storeControlColumnRect(ViewfinderPage& page, const QRectF& rect);

// Brings the body's chrome in line with the page: the rectangle its side
// panels keep clear of, and no back button while the page is fullscreen.
void syncBodyChrome(ViewfinderPage& page);

}  // namespace orvane::viewfinder
