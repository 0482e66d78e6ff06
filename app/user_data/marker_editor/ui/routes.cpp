/*
 * Opens the marker editor page in two ways. A caller that holds a record pushes a finished
 * MarkerEditorPage directly, while the registered route receives JSON arguments and has to build
 * the page configuration from them first. Both ways end in editorRoute, which wraps the view in a
 * page route under the same name.
 */
#include "user_data/marker_editor/ui/routes.h"

#include <memory>
#include <stdexcept>

#include "base/json_parse.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "user_data/marker_editor/ui/marker_editor_page_view.h"
#include "user_data/markers/core/marker_json.h"

namespace orvane::user_data {

namespace {

std::optional<double> numberAt(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

std::string textAt(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::unique_ptr<platform::ui::Route> editorRoute(MarkerEditorPage page, const nlohmann::json& arguments) {
  return std::make_unique<platform::ui::PageRoute>(
      new MarkerEditorPageView(std::move(page)), platform::ui::RouteSettings{.name = kMarkerEditorRoute,
                                                                             .arguments = arguments});
}

}  // namespace

std::optional<MarkerEditorPage> markerEditorPageFromArguments(const nlohmann::json& arguments) {
  if (!arguments.is_object()) return std::nullopt;
  const auto record = arguments.find("record");
  if (record == arguments.end() || !record->is_object()) return std::nullopt;
  // The arguments are plain json and the marker reader is given ordered_json, a different type, so
  // the record goes through text. Its keys arrive in the sorted order that plain json keeps.
  const auto data = base::parseJson<nlohmann::ordered_json>(record->dump());
  // The two coordinates fall back separately, so a "lat" argument can be paired with the record's
  // "lngW". The test is for presence, not value: a latitude of 0 is kept, while a number written
  // as a string counts as absent.
  const std::optional<double> lat = numberAt(arguments, "lat") ? numberAt(arguments, "lat") : numberAt(*record, "latW");
  const std::optional<double> lng = numberAt(arguments, "lng") ? numberAt(arguments, "lng") : numberAt(*record, "lngW");
  if (!lat || !lng) return std::nullopt;
  const std::string sid = textAt(arguments, "sid");
  MarkerEditorPage page;
  page.record = std::make_shared<MarkerRecord>(
      markerFromJson(data, {*lat, *lng}, sid.empty() ? std::nullopt : std::optional<std::string>(sid)));
  const auto isNew = arguments.find("isNew");
  // A record without a sid is new whatever the argument says: {"isNew": false} with no sid still
  // gives true.
  page.isNew = (isNew != arguments.end() && isNew->is_boolean() && isNew->get<bool>()) || !page.record->sid;
  page.positionOrigin = positionOriginFromName(textAt(arguments, "positionOrigin"));
  const std::string entry = textAt(arguments, "entry");
  // An unknown or absent entry leaves both flags false, which is the full editor.
  page.placementOnly = entry == "model" || entry == "cameraPosition";
  page.publishOnOpen = entry == "publish";
  if (const auto server = arguments.find("serverMarker"); server != arguments.end() && server->is_object()) {
    page.serverMarker = *server;
  }
  return page;
}

QCoro::Task<nlohmann::json> openMarkerEditorPage(const QWidget* context, MarkerEditorPage page) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
  if (navigator == nullptr) throw std::logic_error("the marker editor needs a navigator");
  // The route gets null arguments because the page already holds its record;
  // markerEditorPageFromArguments would answer none for them.
  co_return co_await navigator->push(editorRoute(std::move(page), nullptr));
}

void registerMarkerEditorRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kMarkerEditorRoute, [](const nlohmann::json& arguments) -> std::unique_ptr<platform::ui::Route> {
    std::optional<MarkerEditorPage> page = markerEditorPageFromArguments(arguments);
    if (!page) throw std::invalid_argument("the marker editor needs a marker record with a position");
    return editorRoute(std::move(*page), arguments);
  });
}

}  // namespace orvane::user_data
