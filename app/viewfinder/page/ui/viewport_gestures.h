#pragma once

#include <QPointF>

#include "viewfinder/page/core/viewfinder_scale_recognizer.h"

namespace orvane::viewfinder {

class ViewfinderGestureSurface;
class ViewfinderPage;

// The page's gesture layer around its scene canvas, taking every pointer on
// the canvas: a drag turns the view, a pinch zooms about its centre, the
// wheel zooms about the pointer, a double tap turns the view to the scene
// pin; while Drag Sky applies, the drag and the pinch go to the sky drag.
// Made once; the page moves it into each new scene layer.
ViewfinderGestureSurface* makeViewportGestureLayer(ViewfinderPage& page);

// One drag-and-pinch gesture: start, updates, end. Nothing while a panorama
// rendering run or the drag of the sky holds the view. The start takes the
// page's hold on the scene history; the end gives it back, also when a step
// of the end throws (the error is passed on), and asks for the scene's
// content again.
void beginViewportGesture(ViewfinderPage& page);
void updateViewportGesture(ViewfinderPage& page, const ScaleUpdateDetails& details);
void endViewportGesture(ViewfinderPage& page);

// A wheel step at `at` (viewport px) of `deltaY` scroll units: down widens
// the view. A step without vertical distance does nothing. Whether the view
// zoomed: the layer then stores the view 250 ms after the last step.
bool onViewportScroll(ViewfinderPage& page, QPointF at, double deltaY);

// Turns the view to the scene pin while one is set.
void onViewportDoubleTap(ViewfinderPage& page);

// The page's hold on the scene history: taken once at a gesture's first
// touch, given back once (the history then records the view at once).
void takeInteractionHold(ViewfinderPage& page);
void releaseInteractionHold(ViewfinderPage& page);

}  // namespace orvane::viewfinder
