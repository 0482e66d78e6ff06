#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::map {

// A deep-sky object of the packaged catalogue as the reveal needs it.
struct RevealDeepSkyObject {
  std::string id;
  std::string label;  // designation, then " - " and the common name when it has one
  double ra = 0;      // as the catalogue stores it
  double dec = 0;
};

// What making a sky object visible needs of the viewfinder and its catalogues.
// Left empty the reveal does nothing (logged) and star names stay untranslated.
struct SkyObjectViewfinderPort {
  // The context of the root navigator, where the notice is shown; none: no notice.
  std::function<QWidget*()> rootContext{};
  // The viewfinder overlay settings: planets and deep-sky "all", "off" or "selected".
  std::function<std::string()> planetsSetting{};
  std::function<void(std::string_view setting)> setPlanetsSetting{};
  std::function<std::string()> deepSkySetting{};
  std::function<void(std::string_view setting)> setDeepSkySetting{};
  std::function<bool()> starLabels{};
  std::function<void(bool on)> setStarLabels{};
  std::function<bool()> milkyWayModeOff{};
  // The standard Milky-Way mode with its first companion switch on and the
  // second off, saved.
  std::function<void()> showStandardMilkyWay{};
  std::function<QCoro::Task<std::vector<RevealDeepSkyObject>>()> loadDeepSkyCatalogue{};
  std::function<std::optional<std::string>()> selectedDeepSkyId{};
  std::function<void(const RevealDeepSkyObject& object)> selectDeepSky{};
  // The translated name of a catalogue star ("Vega") in a sky-names locale
  // ("de", "zh_Hant"); none for a star without a translated name.
  std::function<std::optional<std::string>(std::string_view localeName, std::string_view starName)> starNameText{};
  // The skyglow level (0..1) of the artificial sky brightness at the planning place.
  std::function<double()> skyglowLevel{};
};
inline common::Port<SkyObjectViewfinderPort> skyObjectViewfinderPort{"map/overlays/SkyObjectViewfinder",
                                                                     common::PortNeed::optional};

}  // namespace orvane::map
