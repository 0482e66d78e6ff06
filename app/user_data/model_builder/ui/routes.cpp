/*
 * Ties the route names of the model builder's pages to factories that build each page from a JSON
 * argument object, and wraps one of the pushes in a typed call. openModelBuilder packs the text
 * and position under the keys that the builder's factory reads back through textArgument and
 * numberArgument, so the names on both sides must stay equal.
 */
#include "user_data/model_builder/ui/routes.h"

#include <memory>

#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "user_data/model_builder/ui/marker_model_builder_page.h"
#include "user_data/model_builder/ui/marker_model_source_editor.h"
#include "user_data/model_builder/ui/model_syntax_page.h"

namespace orvane::user_data {
namespace {

// Arguments that are no object, a missing key and a null or other non-text value all give an empty
// text, so the page opens blank instead of failing.
std::string textArgument(const nlohmann::json& arguments) {
  if (!arguments.is_object()) return {};
  const auto text = arguments.find("text");
  return text != arguments.end() && text->is_string() ? text->get<std::string>() : std::string();
}

// Falls back to 0 in the same cases, so a push without a position opens the builder at latitude 0,
// longitude 0.
double numberArgument(const nlohmann::json& arguments, const char* name) {
  if (!arguments.is_object()) return 0;
  const auto value = arguments.find(name);
  return value != arguments.end() && value->is_number() ? value->get<double>() : 0;
}

}  // namespace

void registerModelBuilderRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kModelBuilderRoute, [](const nlohmann::json& arguments) {
    const common::GeoPoint location{numberArgument(arguments, "latitude"), numberArgument(arguments, "longitude")};
    return std::make_unique<platform::ui::PageRoute>(new MarkerModelBuilderPage(textArgument(arguments), location),
                                                     platform::ui::RouteSettings{kModelBuilderRoute, arguments});
  });
  registry.add(kModelSourceEditorRoute, [](const nlohmann::json& arguments) {
    return std::make_unique<platform::ui::PageRoute>(new MarkerModelSourceEditor(textArgument(arguments)),
                                                     platform::ui::RouteSettings{kModelSourceEditorRoute, arguments});
  });
  registry.add(kObjExReferenceRoute, [](const nlohmann::json& arguments) {
    return std::make_unique<platform::ui::PageRoute>(new ModelSyntaxPage,
                                                     platform::ui::RouteSettings{kObjExReferenceRoute, arguments});
  });
}

QCoro::Task<std::optional<std::string>> openModelBuilder(QWidget* context, std::string modelText,
                                                         common::GeoPoint location) {
  auto* navigator = platform::ui::Navigator::of(context);
  if (navigator == nullptr) co_return std::nullopt;
  const nlohmann::json result = co_await navigator->pushNamed(
      kModelBuilderRoute, {{"text", modelText}, {"latitude", location.latitude}, {"longitude", location.longitude}});
  // A page closed without a text gives none. An empty text is still a string and comes back as a
  // result, so callers can tell the two apart.
  if (!result.is_string()) co_return std::nullopt;
  co_return result.get<std::string>();
}

}  // namespace orvane::user_data
