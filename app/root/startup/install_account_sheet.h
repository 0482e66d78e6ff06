#pragma once

namespace orvane::root {

// Gives the account sheet the languages its email-language picker offers.
void installAccountSheetPorts();

}  // namespace orvane::root
