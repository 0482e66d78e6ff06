/*
 * Works out where the lists measure distances from and which area the home map shows, and closes
 * list pages over the map. Both lookups ask listMapServicesPort at call time, the view's camera
 * before the pending one, so their answers follow the map and can differ between two calls.
 */
#include "user_data/lists/list_map_geometry.h"

#include <chrono>
#include <cmath>
#include <limits>

#include <QFont>
#include <QPointer>
#include <QWidget>

#include "common/format/length_formatters.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/lists/ports.h"

namespace orvane::user_data {
namespace {

// Calling an empty std::function throws, so a query that is not set counts as one without an
// answer.
template <typename T>
std::optional<T> ask(const std::function<std::optional<T>()>& query) {
  return query ? query() : std::nullopt;
}

}  // namespace

std::optional<common::GeoPoint> listReferencePoint(double latitude, double longitude) {
  const ListMapServices& map = listMapServicesPort.get();
  if (const auto target = ask(map.cameraTarget)) return target;
  if (const auto pending = ask(map.pendingTarget)) return pending;
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return std::nullopt;
  if (latitude == 0 && longitude == 0) return std::nullopt;
  return common::GeoPoint{latitude, longitude};
}

double distanceFromReference(std::optional<double> latitude, std::optional<double> longitude,
                             const common::GeoPoint& reference) {
  // Infinity puts rows without a position last in an ascending sort and fails the finite checks of
  // the distance filters.
  if (!latitude || !longitude) return std::numeric_limits<double>::infinity();
  const auto from = listReferencePoint(reference.latitude, reference.longitude);
  if (!from) return std::numeric_limits<double>::infinity();
  return greatCircleMetres(from->latitude, from->longitude, *latitude, *longitude);
}

double distanceChoiceMetres(DistanceFilter choice) { return distanceChoiceMetres(choice, common::usesImperialUnits()); }

std::optional<PlanSearchBox> visibleMapBox(double width, double height) {
  const ListMapServices& map = listMapServicesPort.get();
  auto target = ask(map.cameraTarget);
  if (!target) target = ask(map.pendingTarget);
  // Centre and zoom fall back separately, so the view's centre can be paired with the pending
  // zoom.
  auto zoom = ask(map.cameraZoom);
  if (!zoom) zoom = ask(map.pendingZoom);
  if (!target || !zoom) return std::nullopt;
  return mapBoxAround(target->latitude, target->longitude, *zoom, width, height);
}

QCoro::Task<> returnToMap(platform::ui::Navigator& navigator, bool toFirst) {
  // The navigator can be destroyed during the wait; the QPointer is then null and nothing is
  // popped, though the second wait still runs.
  QPointer<platform::ui::Navigator> guard(&navigator);
  co_await platform::delay(std::chrono::milliseconds(140));
  if (guard) {
    if (toFirst) {
      // No route satisfies this predicate, so popping goes on down to the first route.
      guard->popUntil([](const platform::ui::Route&) { return false; });
    } else if (guard->canPop()) {
      guard->pop();
    }
  }
  co_await platform::delay(std::chrono::milliseconds(220));
}

QFont listTitleStyle(const QWidget* context) {
  QFont font = context != nullptr ? context->font() : QFont();
  font.setPixelSize(static_cast<int>(std::lround(platform::ui::Theme::of(context).textSize(1.3))));
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace orvane::user_data
