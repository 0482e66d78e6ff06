#pragma once

namespace orvane::root {

// Gives the home map's "add marker" its editor: a new marker at the selected
// point, pin or map centre opens the marker editor page.
void connectUserDataToMap();

}  // namespace orvane::root
