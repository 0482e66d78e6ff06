#pragma once

namespace orvane::root {

// Builds the front page's cloud-sea card ("cloud_sea") from the summits card.
void installPlanningCloudSeaCard();

}  // namespace orvane::root
