#pragma once

class QWidget;

namespace orvane::common::inline context {
class SkyBodyPositions;
class SunEventTimeline;
}  // namespace orvane::common::inline context

namespace orvane::common::inline widgets {

// The sky state a view shows: what its view tree provides (a page that shows
// a shared date and place provides a timeline and positions of its own with
// platform::ui::provideScope), else the planning context's. The view must be
// parented before it asks.
SunEventTimeline& sunEventTimelineIn(const QWidget* view);
SkyBodyPositions& skyBodyPositionsIn(const QWidget* view);

// Whether the view tree provides the view its own timeline (or positions),
// which it then computes itself when needed; the planning context's are
// computed by the context whenever it has a place.
bool providesOwnTimeline(const QWidget* view);
bool providesOwnPositions(const QWidget* view);

// Whether the sky state the view shows stands at a place: what its tree
// provides always does, the planning context's once it has a place.
bool showsSkyPlace(const QWidget* view);

}  // namespace orvane::common::widgets
