/*
 * Adds the home map's size, its place on the screen and the window's pixel ratio to the ephemeris
 * page's hooks. The values are measured at each call, and a call with nothing to measure returns
 * no value instead of zeros. Hooks already in the port are kept.
 */
#include "root/startup/install_ephemeris_state.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "home/page/home_page.h"
#include "home/shell/home_page_slot.h"
#include "planning/ephemeris/ports.h"

namespace orvane::root {

void installEphemerisStatePorts() {
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  hooks.mapViewSize = []() -> std::optional<std::pair<double, double>> {
    // The cast gives null both when there is no current page and when it is of another type, so
    // one check covers both.
    auto* page = dynamic_cast<home::HomePage*>(home::currentHomePage());
    const QWidget* map = page ? page->homeMapContext() : nullptr;
    // A hidden map widget still has a size, so visibility is tested as well.
    if (!map || !map->isVisible()) return std::nullopt;
    return std::pair<double, double>(map->width(), map->height());
  };
  hooks.mapViewOrigin = []() -> std::optional<std::pair<double, double>> {
    auto* page = dynamic_cast<home::HomePage*>(home::currentHomePage());
    const QWidget* map = page ? page->homeMapContext() : nullptr;
    if (!map || !map->isVisible()) return std::nullopt;
    const QPoint origin = map->mapToGlobal(QPoint(0, 0));
    return std::pair<double, double>(origin.x(), origin.y());
  };
  hooks.viewPixelRatio = []() -> std::optional<double> {
    auto* page = home::currentHomePage();
    // The window handle is null until the native window has been created, hence the third check.
    if (page && page->window() && page->window()->windowHandle()) return page->window()->windowHandle()->devicePixelRatio();
    return std::nullopt;
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
