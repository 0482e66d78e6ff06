#pragma once

namespace orvane::root {

// Opens the Moon exposure page from its tool card ("moon_exposure").
void installMoonExposurePage();

}  // namespace orvane::root
