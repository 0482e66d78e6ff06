#pragma once

#include <QWidget>
#include <memory>

#include "common/terrain/three_d_tiles_ground.h"

namespace orvane::home {

// The home page as the automatic 3D ground sees it: shown while the page is
// visible; none while there is no home page.
std::shared_ptr<const common::HomePageContext> currentHomePageContext();
// The page of such a context; nullptr for another context or a page gone.
QWidget* homePageOf(const std::shared_ptr<const common::HomePageContext>& context);

}  // namespace orvane::home
