#pragma once

namespace orvane::root {

// The sky overlay's constellation artworks and glowing figure lines.
void installPlanningSkyArt();

}  // namespace orvane::root
