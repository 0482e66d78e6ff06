#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::map {

// Registers the legal document page under "LegalDocumentPage"; its arguments
// are "document" (the asset path, the English privacy policy when missing)
// and an optional "title".
void registerLegalRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::map
