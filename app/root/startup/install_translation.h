#pragma once

namespace orvane::root {

// Installs the translation editor's configuration: the "viviz" and "cards"
// catalogues, the usage table, and sending a selection through the feedback
// composer.
void installTranslationEditor();

}  // namespace orvane::root
