#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::translation {

// The translation editor's page, "root.translationEditor" (the home menu's
// "general.translation" entry opens it).
inline constexpr const char* kTranslationEditorRouteName = "root.translationEditor";

// Registers the translation editor's pages on `registry`.
void registerTranslationRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::translation
