#pragma once

namespace orvane::translation {

// Registers the translation editor with the application: the catalogues it
// edits ("viviz" and "cards") and their usage table. Start-up calls it
// once; where a submission goes is the composition root's edge.
void registerTranslationModule();

}  // namespace orvane::translation
