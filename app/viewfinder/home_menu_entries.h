#pragma once

#include "viewfinder/painter/ui/routes.h"

class QWidget;

namespace orvane::viewfinder {

// The viewfinder's entries of the home menu: the scene of the planning place
// over `background`, pushed on the root navigator of `context` (logged when
// the route is missing); the AR page; and the AR view's reset, which also
// turns its switch off.
void openScenePreview(const QWidget* context, ScenePreviewBackground background = ScenePreviewBackground::terrain);
QWidget* buildArViewPage();
void resetArView();

}  // namespace orvane::viewfinder
