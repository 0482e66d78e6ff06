#pragma once

namespace orvane::root {

// Gives the front page's entry "skyglow_dome" its page: the skyglow card.
void installSkyglowCard();

}  // namespace orvane::root
