#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::translation {

// Registers the translation editor with the application: the catalogues it
// edits ("viviz" and "cards") and their usage table. Start-up calls it
// once; where a submission goes is the composition root's edge.
void registerTranslationModule();

// The area's pages by name, for the application's navigator.
void registerTranslationAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::translation
