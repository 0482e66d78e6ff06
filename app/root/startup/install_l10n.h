#pragma once

namespace orvane::root {

// Fills the message-catalogue port of common/l10n with the generated
// catalogues and their locale resolution.
void installL10nPorts();

}  // namespace orvane::root
