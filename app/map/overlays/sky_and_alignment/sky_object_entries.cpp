/*
 * Names a sky object for the user and switches on the viewfinder layer that shows it. All access
 * to the viewfinder goes through skyObjectViewfinderPort, whose callbacks may be unset, so each
 * use tests them first. A reveal reads the layer's state, changes it only if needed and then shows
 * a snack message; if the callbacks it needs are unset, it writes a log line instead.
 */
#include "map/overlays/sky_and_alignment/sky_object_entries.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "common/format/body_names.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/overlays/sky_and_alignment/ports.h"
#include "platform/core/log.h"

namespace orvane::map {

namespace {

// Without a root context no message appears, but the layer change the caller has already made
// stands.
void tellLayerOn(const std::string& layerKey, const SkyObjectEntry& entry) {
  const auto& rootContext = skyObjectViewfinderPort.get().rootContext;
  QWidget* context = rootContext ? rootContext() : nullptr;
  if (!context) return;
  const QString layer = common::viewMessage(context, layerKey);
  const QString text = common::viewMessage(
      context, "align_snack_vr_layer_on",
      {{"layer", layer.toStdString()}, {"object", skyObjectDisplayName(context, entry)}});
  common::showSnackMessage(context, text);
}

// Both coordinates must differ by less than 0.01: offsets of 0.004 and 0.002 match, while 0.02 in
// either one does not.
bool nearlyAt(const RevealDeepSkyObject& object, const SkyObjectEntry& entry) {
  return std::abs(object.ra - entry.ra) < 0.01 && std::abs(object.dec - entry.dec) < 0.01;
}

}  // namespace

std::string skyObjectDisplayName(const QObject* context, const SkyObjectEntry& entry) {
  const common::FormatContext format = common::formatContextOf(context);
  switch (entry.kind) {
    case AlignmentSkyObjectKind::planet:
      return common::localizedBodyName(format, entry.name);
    case AlignmentSkyObjectKind::milkyWayCenter:
      return common::milkyWayCoreLabel(format);
    case AlignmentSkyObjectKind::star: {
      const auto& text = skyObjectViewfinderPort.get().starNameText;
      if (text) {
        // A star without a translation in the current language keeps its stored name, as does
        // every star when the port has no name text.
        if (std::optional<std::string> translated = text(common::currentLanguageCode(format), entry.name)) {
          return *translated;
        }
      }
      return entry.name;
    }
    case AlignmentSkyObjectKind::deepSky:
      return entry.name;
  }
  return entry.name;
}

QCoro::Task<> revealSkyObjectInViewfinder(SkyObjectEntry entry) {
  // The port is copied and the entry is taken by value because the deep-sky branch suspends; both
  // then live in the coroutine frame until it resumes.
  const SkyObjectViewfinderPort port = skyObjectViewfinderPort.get();
  switch (entry.kind) {
    case AlignmentSkyObjectKind::planet:
      // In this switch, break leads to the log line at the end, while co_return means the request
      // has been dealt with.
      if (!port.planetsSetting || !port.setPlanetsSetting) break;
      if (port.planetsSetting() == "all") co_return;
      port.setPlanetsSetting("all");
      tellLayerOn("title_planets", entry);
      co_return;
    case AlignmentSkyObjectKind::milkyWayCenter:
      if (!port.milkyWayModeOff || !port.showStandardMilkyWay) break;
      if (!port.milkyWayModeOff()) co_return;
      port.showStandardMilkyWay();
      tellLayerOn("text_milky_way", entry);
      co_return;
    case AlignmentSkyObjectKind::star:
      if (!port.starLabels || !port.setStarLabels) break;
      if (port.starLabels()) co_return;
      port.setStarLabels(true);
      tellLayerOn("title_stars", entry);
      co_return;
    case AlignmentSkyObjectKind::deepSky: {
      if (!port.loadDeepSkyCatalogue || !port.selectDeepSky || !port.deepSkySetting || !port.setDeepSkySetting ||
          !port.selectedDeepSkyId) {
        break;
      }
      const std::vector<RevealDeepSkyObject> objects = co_await port.loadDeepSkyCatalogue();
      const RevealDeepSkyObject* match = nullptr;
      for (const RevealDeepSkyObject& object : objects) {
        if (!nearlyAt(object, entry)) continue;
        // An exact label wins and ends the search. Otherwise the first object near the position is
        // kept, so an entry whose label differs can still be found.
        if (object.label == entry.name) {
          match = &object;
          break;
        }
        if (!match) match = &object;
      }
      if (!match) co_return;
      // Both states are read before the calls below change them; read afterwards, they could no
      // longer tell whether anything was switched on.
      const bool selectionChanged = port.selectedDeepSkyId() != match->id;
      const bool wasOff = port.deepSkySetting() == "off";
      port.selectDeepSky(*match);
      // Only "off" is replaced; a setting that already shows deep-sky objects is kept.
      if (wasOff) port.setDeepSkySetting("selected");
      if (selectionChanged || wasOff) tellLayerOn("align_sky_deep_sky", entry);
      co_return;
    }
  }
  platform::logLine("[sky] the viewfinder layers are not available here; " + entry.name + " stays as it is");
}

double currentSkyglowLevel() {
  const auto& level = skyObjectViewfinderPort.get().skyglowLevel;
  if (!level) return 1.0;
  const double value = level();
  // A NaN or infinite level counts as 1; finite ones are clamped, so 1.7 gives 1 and -0.2 gives 0.
  return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 1.0;
}

}  // namespace orvane::map
