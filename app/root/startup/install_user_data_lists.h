#pragma once

namespace orvane::root {

// The user's list pages measure from where the home map looks.
void installListMapServices();

}  // namespace orvane::root
