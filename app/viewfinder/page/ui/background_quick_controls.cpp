/*
 * Turns the page's background state into a row of round buttons and carries out their taps.
 * backgroundControlsOf takes a snapshot of the page, its open panes and the camera pin;
 * backgroundPanelEntries turns that snapshot into entries, and each entry's button sends its kind
 * to runBackgroundEntry. The two toggles flip the switch in the page state before they store it as
 * a setting. The camera pin action and the home map's street view marker start from the same
 * snapshot, so they decide on the same facts as the buttons.
 */
#include "viewfinder/page/ui/background_quick_controls.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <chrono>
#include <string>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_items.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/page/core/viewfinder_controls.h"
#include "viewfinder/page/ui/picture_background.h"
#include "viewfinder/page/ui/three_d_tiles_background.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/panorama/street_view_pane.h"

namespace orvane::viewfinder {
namespace {

using common::RoundIconButton;
using platform::ui::Theme;

// Shared by the font icons and the drawn glyphs, so that both kinds of button look the same size.
constexpr int kIconSize = 22;
constexpr std::chrono::milliseconds kPinMovedMessage{2000};
// Street View's own marker colour on the home map (degrees of hue).
constexpr double kStreetViewMarkerHue = 45;

// The two entries that are drawn here rather than taken from the icon font:
// a map pin holding a small camera, and a level with its bubble.
class BackgroundGlyph : public QWidget {
 public:
  BackgroundGlyph(BackgroundEntryIcon glyph, QColor colour, QWidget* parent)
      : QWidget(parent), glyph_(glyph), colour_(colour) {
    // The glyph lies on top of its button as a child widget. Without this attribute it would
    // receive the clicks itself and the middle of the button would seem dead.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kIconSize, kIconSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are fractions of the side, so both shapes scale with kIconSize.
    const double s = kIconSize;
    if (glyph_ == BackgroundEntryIcon::cameraPinGlyph) {
      QPainterPath pin;
      pin.moveTo(s / 2, s * 0.96);
      pin.cubicTo(s * 0.2, s * 0.62, s * 0.1, s * 0.46, s * 0.1, s * 0.38);
      // Starts at 180 degrees (the left end) and sweeps -180, which Qt draws clockwise, over the
      // top to the right end. The rectangle's vertical middle is 0.02 + 0.72 / 2 = 0.38 of the
      // side, exactly where the curve before it ends, so no connecting line appears.
      pin.arcTo(QRectF(s * 0.1, s * 0.02, s * 0.8, s * 0.72), 180, -180);
      pin.cubicTo(s * 0.9, s * 0.46, s * 0.8, s * 0.62, s / 2, s * 0.96);
      p.setPen(Qt::NoPen);
      p.setBrush(colour_);
      p.drawPath(pin);
      // The camera inside, cut out of the pin.
      p.setCompositionMode(QPainter::CompositionMode_Clear);
      p.drawRoundedRect(QRectF(s * 0.28, s * 0.26, s * 0.44, s * 0.26), 1.5, 1.5);
      // Clear mode erases whatever is drawn, whatever the brush, so normal painting has to return
      // before the lens dot. The dot's centre at 0.39 is the middle of the cut-out, 0.26 + 0.26 /
      // 2.
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      p.drawEllipse(QPointF(s / 2, s * 0.39), s * 0.08, s * 0.08);
      return;
    }
    // The level: a tube with its bubble in the middle and two marks.
    p.setPen(QPen(colour_, 1.8));
    p.setBrush(Qt::NoBrush);
    // The corner radius is half the tube's height (0.14 of 0.28), which makes the ends full half
    // circles.
    p.drawRoundedRect(QRectF(s * 0.08, s * 0.36, s * 0.84, s * 0.28), s * 0.14, s * 0.14);
    // The marks stand 0.14 to either side of the centre and the bubble's radius is 0.09, so a gap
    // of 0.05 of the side, about 1 px at 22 px, stays free between them.
    p.drawLine(QPointF(s * 0.36, s * 0.36), QPointF(s * 0.36, s * 0.64));
    p.drawLine(QPointF(s * 0.64, s * 0.36), QPointF(s * 0.64, s * 0.64));
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    p.drawEllipse(QPointF(s / 2, s / 2), s * 0.09, s * 0.09);
  }

 private:
  BackgroundEntryIcon glyph_;
  QColor colour_;
};

// The two glyph kinds have no font icon to name; buildBackgroundEntryButtons lays a
// BackgroundGlyph over their buttons instead. A new icon needs a case here, or a place in that
// glyph test.
const char* iconNameOf(BackgroundEntryIcon icon) {
  switch (icon) {
    case BackgroundEntryIcon::image:
      return "image";
    case BackgroundEntryIcon::brightness:
      return "brightness_6";
    case BackgroundEntryIcon::terrain:
      return "terrain";
    case BackgroundEntryIcon::layers:
      return "layers";
    case BackgroundEntryIcon::edit:
      return "edit";
    case BackgroundEntryIcon::close:
      return "close";
    case BackgroundEntryIcon::check:
      return "check";
    case BackgroundEntryIcon::cameraPinGlyph:
    case BackgroundEntryIcon::levelGlyph:
      return "";
  }
  return "";
}

// Fixed, untranslated names for the log line and the buttons' object names, such as
// "vr.background.sky_mask". Renaming one breaks whatever finds the button by that name.
const char* entryName(BackgroundEntryKind kind) {
  switch (kind) {
    case BackgroundEntryKind::background:
      return "background";
    case BackgroundEntryKind::terrainLight:
      return "terrain_light";
    case BackgroundEntryKind::skyMask:
      return "sky_mask";
    case BackgroundEntryKind::modelOverlay:
      return "model_overlay";
    case BackgroundEntryKind::streetViewPin:
      return "streetview_pin";
    case BackgroundEntryKind::recalibrate:
      return "recalibrate";
    case BackgroundEntryKind::calibrationGhost:
      return "calibration_ghost";
    case BackgroundEntryKind::calibrationLevel:
      return "calibration_level";
    case BackgroundEntryKind::cancelCalibration:
      return "cancel_calibration";
    case BackgroundEntryKind::finishCalibration:
      return "finish_calibration";
  }
  return "";
}

// Looks the messages up from the context widget on each call, so the text is in the language that
// holds when the buttons are built. The result serves as both tooltip and accessible name.
QString labelOf(const QWidget* context, BackgroundEntryKind kind) {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(context));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(context));
  switch (kind) {
    case BackgroundEntryKind::background:
      return QString::fromStdString(cards.textBackground());
    // These two are written as they are in every language.
    case BackgroundEntryKind::terrainLight:
      return QStringLiteral("Terrain light");
    case BackgroundEntryKind::skyMask:
      return QStringLiteral("Sky mask");
    case BackgroundEntryKind::modelOverlay:
      return QString::fromStdString(viviz.vrG3dModelOverlay());
    case BackgroundEntryKind::streetViewPin:
      return QString::fromStdString(viviz.vrBackgroundStreetviewSetPin());
    case BackgroundEntryKind::recalibrate:
      return QString::fromStdString(viviz.vrCalibRecalibrate());
    case BackgroundEntryKind::calibrationGhost:
      return QString::fromStdString(viviz.vrCalibGhost());
    case BackgroundEntryKind::calibrationLevel:
      return QString::fromStdString(viviz.vrCalibLevel());
    case BackgroundEntryKind::cancelCalibration:
      return QString::fromStdString(cards.actionCancel());
    case BackgroundEntryKind::finishCalibration:
      return QString::fromStdString(cards.actionDone());
  }
  return {};
}

// Empty while no street view pane is open. Callers use that to tell "no position" from a real
// coordinate.
std::optional<common::GeoPoint> streetViewPositionOf(const ViewfinderPage& page) {
  const StreetViewPane* pane = page.streetView();
  if (pane == nullptr) return std::nullopt;
  // Where the panorama moved to, else where it was opened.
  if (const auto& moved = pane->lastPosition()) return common::GeoPoint{moved->latitude, moved->longitude};
  return common::GeoPoint{pane->setup().latitude, pane->setup().longitude};
}

// The log gets the entry's fixed name, while the user gets one general translated message that
// doesn't say which entry was tapped.
void sayUnavailable(ViewfinderPage& page, BackgroundEntryKind kind) {
  platform::logLine(std::string("ridizu[vr]: background view not available for ") + entryName(kind));
  const l10n::viviz::Messages viviz(*common::appMessagesOf(&page));
  common::showSnackMessage(&page, QString::fromStdString(viviz.vrBackgroundViewUnavailable()));
}

}  // namespace

// Reads the page without changing it and keeps nothing between calls. After a change to the page
// or the camera pin, call it again rather than reuse an earlier result.
BackgroundControlsInput backgroundControlsOf(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  BackgroundControlsInput input;
  input.background = state.background;
  input.terrainShown = state.showTerrain;
  input.terrainLightingOn = state.terrainDynamicLighting;
  input.threeDTilesSkyMaskOn = state.google3dSkyMask;
  input.hasCameraPosition = viewfinderCameraPoint(state.params).has_value();
  // Usable while the page shows them (a camera point and a provider's key).
  input.threeDTilesUsable = page.threeDTiles() != nullptr;
  // Fixed to off, because the model overlay has no switch on this page: its tap only ends in
  // sayUnavailable.
  input.threeDTilesModelOverlayOn = false;
  input.backgroundPinned = isControlPinned(controlStateOf(page), control_ids::kBackground);
  // Tells whether a pane exists, which is a separate question from which background the state
  // names. setStreetViewAsCameraPin checks both.
  input.backgroundViewActive = page.streetView() != nullptr || page.pictureBackground() != nullptr;
  input.pictureIsPanorama = page.pictureBackground() != nullptr && page.pictureBackground()->panorama();
  input.streetViewPosition = streetViewPositionOf(page);
  input.cameraPin = map::cameraPinLocation().value();
  return input;
}

// The buttons are made without a parent, so the caller has to place them in a widget that will own
// them. Their on state and colours are read here once; a switch that changes later shows when the
// buttons are built again.
std::vector<QWidget*> buildBackgroundEntryButtons(ViewfinderPage& page) {
  const BackgroundPanel panel = backgroundPanelEntries(backgroundControlsOf(page));
  std::vector<QWidget*> buttons;
  if (panel.kind == BackgroundPanelKind::singleButton) return buttons;
  const auto& colors = Theme::of(&page).colors();
  // A tap can come after the page is gone. The guarded pointer is null by then and the tap does
  // nothing.
  const QPointer<ViewfinderPage> self(&page);
  for (const BackgroundEntry& entry : panel.entries) {
    // "Done" is the accent's, on or off.
    const bool accent = entry.on || entry.kind == BackgroundEntryKind::finishCalibration;
    const QString label = labelOf(&page, entry.kind);
    auto* button = new RoundIconButton(
        iconNameOf(entry.icon),
        [self, kind = entry.kind] {
          if (self) runBackgroundEntry(*self, kind);
        },
        RoundIconButton::Style{.selected = entry.on,
                               .foreground = accent ? std::optional(colors.accent) : std::nullopt,
                               .tooltip = label,
                               .iconSize = kIconSize});
    button->setObjectName(QStringLiteral("vr.background.") + entryName(entry.kind));
    button->setAccessibleName(label);
    if (entry.icon == BackgroundEntryIcon::cameraPinGlyph || entry.icon == BackgroundEntryIcon::levelGlyph) {
      auto* glyph = new BackgroundGlyph(entry.icon, accent ? colors.accent : colors.text, button);
      // Centres the glyph in the button: with a 42 px button and a 22 px glyph the offset is (42 -
      // 22) / 2 = 10 px on both axes.
      glyph->move((RoundIconButton::kSize - kIconSize) / 2, (RoundIconButton::kSize - kIconSize) / 2);
    }
    buttons.push_back(button);
  }
  return buttons;
}

// Entries with a working view go to their action; the rest answer with a message, so that no tap
// goes without a response.
void runBackgroundEntry(ViewfinderPage& page, BackgroundEntryKind kind) {
  switch (kind) {
    case BackgroundEntryKind::background:
      return runViewfinderControl(page, control_ids::kBackground);
    case BackgroundEntryKind::terrainLight:
      return toggleTerrainLighting(page);
    case BackgroundEntryKind::streetViewPin:
      return setStreetViewAsCameraPin(page);
    case BackgroundEntryKind::skyMask:
      return toggleThreeDTilesSkyMask(page);
    // The scene over the 3D tiles and the picture background are not views
    // this page shows.
    case BackgroundEntryKind::modelOverlay:
    case BackgroundEntryKind::recalibrate:
    case BackgroundEntryKind::calibrationGhost:
    case BackgroundEntryKind::calibrationLevel:
    case BackgroundEntryKind::cancelCalibration:
    case BackgroundEntryKind::finishCalibration:
      return sayUnavailable(page, kind);
  }
}

void toggleThreeDTilesSkyMask(ViewfinderPage& page) {
  // The new value is worked out once, before the update, so the page state and the stored setting
  // can't end up different.
  const bool on = !page.state().google3dSkyMask;
  page.update([on](ViewfinderPageState& state) { state.google3dSkyMask = on; });
  // Null while the tiles aren't shown. The switch is still flipped and stored then; only the steps
  // on the tiles are skipped.
  ThreeDTilesBackground* tiles = page.threeDTiles();
  if (!on && tiles != nullptr) tiles->forgetSkyMask();
  setGoogle3dSkyMask(on);
  // The tiles measure their skyline only while the mask is on.
  if (tiles != nullptr) tiles->follow();
  // Asks for a repaint last, when the state and the tiles have both taken the new value.
  if (page.skyOverlay() != nullptr) page.skyOverlay()->update();
}

void toggleTerrainLighting(ViewfinderPage& page) {
  // Taken before the update, since reading the state again afterwards would give the flipped value
  // and store the opposite.
  const bool on = !page.state().terrainDynamicLighting;
  page.update([on](ViewfinderPageState& state) { state.terrainDynamicLighting = on; });
  setTerrainDynamicLighting(on);
}

void setStreetViewAsCameraPin(ViewfinderPage& page) {
  const BackgroundControlsInput input = backgroundControlsOf(page);
  // All three conditions must hold. A pane that is still open while the state already names
  // another background, for instance, must not move the pin.
  if (!input.streetViewPosition || input.background != ViewfinderBackground::streetView ||
      !input.backgroundViewActive) {
    return;
  }
  const common::GeoPoint at = *input.streetViewPosition;
  // The pin is placed before the marker is updated at the end, because updateStreetViewMarker
  // takes a fresh snapshot that includes the camera pin.
  map::placeHomeMapPin(common::HomeMapPinKind::camera, at, {.context = &page});
  page.update([&](ViewfinderPageState& state) {
    // A page of its own position stands where the pin went too.
    if (state.params.location) state.params.location = at;
  });
  const l10n::viviz::Messages viviz(*common::appMessagesOf(&page));
  common::showSnackMessage(&page, QString::fromStdString(viviz.vrBackgroundStreetviewPinMoved()), std::nullopt,
                           kPinMovedMessage);
  // Judges the marker against the pin's new place; called earlier, it would still compare with the
  // old one.
  updateStreetViewMarker(page);
}

// Brings the map in line with the wanted position and may be called as often as needed: it removes
// the marker when there is no position, leaves it when nothing changed, and otherwise puts it at
// the new place.
void updateStreetViewMarker(ViewfinderPage& page) {
  map::HomeMapItems& items = map::homeMapItems();
  const std::optional<common::GeoPoint> at = streetViewMarkerPosition(backgroundControlsOf(page));
  const auto shown = items.markers().find(kStreetViewMarkerId);
  if (!at) {
    // Removes only a marker that is there, so repeated calls without a position leave the map's
    // items untouched.
    if (shown != items.markers().end()) items.removeMarker(kStreetViewMarkerId);
    return;
  }
  // The comparison is exact, so even a tiny move of the panorama writes the marker again, while an
  // unchanged position causes no write.
  if (shown != items.markers().end() && shown->second.position == *at) return;
  items.putMarker({.id = kStreetViewMarkerId, .position = *at, .hue = kStreetViewMarkerHue});
}

}  // namespace orvane::viewfinder
