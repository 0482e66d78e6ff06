/*
 * Shows the drone's settings as a card at the bottom edge of the viewfinder page and opens the
 * matching editor, list or picker when a tile is tapped. The card keeps no copy of the shot: a
 * rebuild reads it from the page's state, and an edit reads the current shot, changes its own part
 * and applies the result to the page. Free functions open, refresh and close the card, and find it
 * among the page's children by its object name. Opening also leaves a mark in the page's state
 * until the frame is over, and a close during that time puts off the removal of the card.
 */
#include "viewfinder/page/ui/drone_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/context/ports.h"
#include "common/format/coordinate_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/dialogs/focal_length_popup.h"
#include "common/widgets/sheets/grip_bar.h"
#include "common/widgets/sheets/tracked_modal_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/ui/aerial_angle_editors.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/drone_lists.h"
#include "viewfinder/page/ui/embedded_map_panel.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_sheets.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {
namespace {

// The card names itself with this and droneSheetOf searches for it; closing changes the name so
// that the search no longer finds the card.
constexpr const char* kObjectName = "droneSheet";
constexpr int kMaxSheetWidth = 640;
constexpr int kCornerRadius = 20;
// Used twice: as the top margin above the grip and as the spacing below it.
constexpr int kHandleGap = 9;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The font `factor` times as large, whether sized in points or pixels.
QFont scaledFont(QFont font, double factor) {
  // QFont reports -1 for the point size of a font that was sized in pixels, so this test tells
  // which of the two sizes can be scaled.
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * factor);
  } else {
    // Pixel sizes are whole numbers: 12 times 0.88 is 10.56 and becomes 11. The lower bound of 1
    // is there because setPixelSize does not accept 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
  }
  return font;
}

// These become part of the tiles' object names, such as droneTile.lens, so they are lookup keys
// and are neither shown nor translated. The empty string is returned only for a value outside the
// enum.
const char* tileName(DroneSheetTile tile) {
  switch (tile) {
    case DroneSheetTile::drone: return "drone";
    case DroneSheetTile::lens: return "lens";
    case DroneSheetTile::direction: return "direction";
    case DroneSheetTile::pitch: return "pitch";
    case DroneSheetTile::roll: return "roll";
    case DroneSheetTile::orientation: return "orientation";
    case DroneSheetTile::speed: return "speed";
  }
  return "";
}

// An editor's report, applied while the page lives.
AerialAngleApply shotEditor(ViewfinderPage& page, void (*set)(AerialShotSettings&, double)) {
  // The shot is read again at each report, so a change made elsewhere while the editor is open is
  // kept and only the field that `set` writes is replaced. `set` is a plain function pointer,
  // which means that the lambdas passed for it cannot capture anything.
  return [page = QPointer<ViewfinderPage>(&page), set](double degrees, bool preview) {
    if (!page) return;
    AerialShotSettings shot = aerialShotOf(*page);
    set(shot, degrees);
    applyAerialShotSettings(*page, shot, preview);
  };
}

// One of the drone's angle editors in a tracked sheet on a transparent
// background, over a clear barrier: the view it turns stays in sight.
void openEditor(ViewfinderPage& page, std::function<QWidget*(QWidget* parent)> makeEditor) {
  common::AppModalSheetOptions options;
  options.background = Qt::transparent;
  options.barrierColor = Qt::transparent;
  options.showDragHandle = true;
  // The coroutine lambda has no captures and gets everything as parameters. Parameters are moved
  // into the coroutine's own frame, whereas captures would die with the temporary lambda object at
  // the end of this statement, while the sheet is still open.
  platform::runDetached(
      [](QPointer<ViewfinderPage> page, std::function<QWidget*(QWidget*)> make, common::AppModalSheetOptions options)
          -> QCoro::Task<> {
        if (!page) co_return;
        // The sheet builds its content before it is placed: the editor is made
        // under the page, where it finds its messages, and then moves into the sheet.
        co_await common::showTrackedModalSheet(
            [page, make](QWidget*) -> QWidget* { return page ? make(page) : nullptr; }, page, std::move(options));
      }(&page, std::move(makeEditor), std::move(options)));
}

}  // namespace

DroneSheetTileButton::DroneSheetTileButton(QString value, QString label, QWidget* parent)
    : QAbstractButton(parent), value_(std::move(value)), label_(std::move(label)) {
  // The tile paints its texts itself and sets no button text, so the accessible name has to be
  // given by hand.
  setAccessibleName(label_);
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(84);
}

void DroneSheetTileButton::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (isDown()) {
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
    painter.fillPath(box, theme.colors().accentSoft);
  }
  // At the minimum height of 84 the inset leaves 72. The value box takes 43 of that (72 * 3 / 5 in
  // whole numbers) and the label box gets 26, starting just below it.
  const QRect area = rect().adjusted(4, 6, -4, -6);
  QFont valueFont = scaledFont(font(), 1.15);
  valueFont.setBold(true);
  // The value is scaled down until its two lines fit the tile.
  const QRect valueBox(area.left(), area.top(), area.width(), area.height() * 3 / 5);
  // Six steps of 0.88 bring the font down to about 0.46 of its first size. A value that is still
  // too large then is drawn at that size all the same.
  for (int i = 0; i < 6; ++i) {
    const QRect needed = QFontMetrics(valueFont).boundingRect(valueBox, Qt::AlignCenter | Qt::TextWordWrap, value_);
    if (needed.width() <= valueBox.width() && needed.height() <= valueBox.height()) break;
    valueFont = scaledFont(valueFont, 0.88);
  }
  painter.setFont(valueFont);
  painter.setPen(theme.colors().text);
  // The value sits at the bottom of its box and the label at the top of the next, so the two stay
  // together whatever number of lines each takes.
  painter.drawText(valueBox, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, value_);
  const QFont labelFont = scaledFont(font(), 0.85);
  painter.setFont(labelFont);
  painter.setPen(theme.colors().dimText);
  const QRect labelBox(area.left(), valueBox.bottom() + 3, area.width(), area.bottom() - valueBox.bottom() - 3);
  const QFontMetrics metrics(labelFont);
  // The label may wrap onto a second line, so it is cut at twice the box width, less one average
  // character for the room lost at the line break. With a box of 100 and a character of 6 that is
  // 194 pixels.
  const QString shown = metrics.elidedText(label_, Qt::ElideRight, labelBox.width() * 2 - metrics.averageCharWidth());
  painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, shown);
}

// The card has no parent while it is being built: texts, values and size all come from `page_`,
// and openDroneSheet hands it to the page as an overlay afterwards.
DroneSheet::DroneSheet(ViewfinderPage& page) : page_(page) {
  setObjectName(kObjectName);
  // Presses on the bare parts of the card end here instead of passing on to the parent widget.
  setAttribute(Qt::WA_NoMousePropagation);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, kHandleGap, 12, 12);
  column->setSpacing(0);
  auto* grip = new common::GripBar(this);
  column->addWidget(grip, 0, Qt::AlignHCenter);
  column->addSpacing(kHandleGap);
  // A rebuild empties only this child; the grip and the outer column stay as they are.
  content_ = new QWidget(this);
  column->addWidget(content_);
  rebuild();
}

// Null when the current preset has no such tile. The pointer is good until the next rebuild, which
// deletes the buttons.
DroneSheetTileButton* DroneSheet::tile(DroneSheetTile tile) const {
  const auto found = tiles_.find(tile);
  return found != tiles_.end() ? found->second : nullptr;
}

// Everything is made anew instead of updating texts in place, because the set of tiles depends on
// the preset. Pointers to the old location label, altitude chip and tiles must not be used
// afterwards.
void DroneSheet::rebuild() {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(&page_));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(&page_));
  const AerialShotSettings shot = aerialShotOf(page_);
  const DronePreset preset = aerialPresetOf(shot);
  const bool usUnits = common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us;

  // A widget takes no second layout while it has one, so the old one goes first. Deleting a layout
  // leaves its widgets alive, hence the loop; their own children go with them. On the first call
  // there is no layout, and deleting null does nothing.
  delete content_->layout();
  for (QWidget* child : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  tiles_.clear();
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  // The drone's location, with the altitude chip at its right.
  auto* card = new QWidget(content_);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(8, 6, 8, 6);
  // The dash stays when neither of the sources below yields a point.
  QString where = QStringLiteral("—");
  // Where the drone flies, else where the device is (or the demonstration point).
  std::optional<common::GeoPoint> point = aerialCameraPoint(page_);
  // The port may be unfilled, or filled without this particular function, so both are tested
  // before the call.
  if (!point && common::context::mapStartServicesPort.filled() &&
      common::context::mapStartServicesPort.get().deviceLatLngOrDemo) {
    point = common::context::mapStartServicesPort.get().deviceLatLngOrDemo();
  }
  if (point) {
    where = qs(common::formatCoordinatePair(point->latitude, point->longitude, 5));
  }
  // The label shows rich text, so both parts are escaped; an ampersand in a translation would
  // otherwise be read as the start of an entity. Giving both to a single `arg` call replaces them
  // in one pass, so a percent sign and digit in the first text is not taken for a placeholder.
  location_ = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg(qs(viviz.vrAerialDroneLocation()).toHtmlEscaped(),
                                                                  where.toHtmlEscaped()),
                         card);
  location_->setObjectName("droneLocation");
  row->addWidget(location_, 1);
  auto* chip = new QToolButton(card);
  chip->setObjectName("droneAltitudeChip");
  chip->setToolButtonStyle(Qt::ToolButtonTextOnly);
  chip->setText(QStringLiteral("⇕ %1  %2 ›").arg(qs(viviz.vrAerialAltitude()),
                                                 qs(formatAerialAltitude(shot.heightM, usUnits))));
  // The chip only flips a flag in the page's state; the card itself looks the same either way.
  connect(chip, &QToolButton::clicked, this, [this] {
    page_.update([](ViewfinderPageState& state) {
      state.aerial.altitudeSliderShown = !state.aerial.altitudeSliderShown;
    });
  });
  altitudeChip_ = chip;
  row->addWidget(chip);
  column->addWidget(card);

  // The tiles: sharing the width when few, else scrolling sideways.
  const std::vector<DroneSheetTile> tiles = droneSheetTiles(preset);
  const bool scrolls = droneSheetTilesScroll(tiles.size());
  // Made without a parent because its owner is settled further down: the scroll area takes it
  // over, or it becomes a child of `content_`. In both cases the next rebuild deletes it.
  auto* strip = new QWidget;
  auto* tileRow = new QHBoxLayout(strip);
  tileRow->setContentsMargins(0, 0, 0, 0);
  tileRow->setSpacing(0);
  for (const DroneSheetTile kind : tiles) {
    QString value, label;
    switch (kind) {
      case DroneSheetTile::drone:
        label = qs(viviz.vrAerialDrone());
        value = preset.presetId == kCustomDronePresetId
                    ? qs(viviz.vrAerialDroneCustom())
                    : qs(dronePresetShortLabel(preset.label, droneBrandDisplayName(preset.brand)));
        break;
      case DroneSheetTile::lens:
        label = qs(cards.textLens());
        value = qs(formatAerialLens(shot.focalMm, shot.shotMode));
        break;
      case DroneSheetTile::direction:
        label = qs(viviz.hmselDirection());
        value = qs(formatAngleDeg(shot.headingDeg));
        break;
      case DroneSheetTile::pitch:
        label = qs(viviz.vrAerialPitchShort());
        value = qs(formatAngleDeg(shot.gimbalPitchDeg));
        break;
      case DroneSheetTile::roll:
        label = qs(viviz.vrAerialRoll());
        value = qs(formatAngleDeg(shot.rollDeg));
        break;
      case DroneSheetTile::orientation:
        label = qs(viviz.hmselOrientation());
        value = shot.portrait ? qs(viviz.vrPanoPortrait()) : qs(viviz.vrPanoLandscape());
        break;
      case DroneSheetTile::speed:
        label = qs(viviz.vrAerialSpeedMultiplier());
        // The speed is a viewfinder setting and no part of the shot, so applying a shot does not
        // carry it; onTile refreshes the card itself after setting it.
        value = qs(speedMultiplierText(viewfinderSettingValues().aerialSpeedMultiplier.value()));
        break;
    }
    auto* button = new DroneSheetTileButton(value, label, strip);
    button->setObjectName(QStringLiteral("droneTile.%1").arg(tileName(kind)));
    if (scrolls) button->setFixedWidth(static_cast<int>(kDroneSheetTileWidth));
    connect(button, &QAbstractButton::clicked, this, [this, kind] { onTile(kind); });
    // Scrolling tiles keep their fixed width and leave spare room to the stretch added at the end.
    // Otherwise every tile has the stretch factor 1 and they fill the row between them.
    tileRow->addWidget(button, scrolls ? 0 : 1);
    tiles_[kind] = button;
  }
  if (scrolls) {
    tileRow->addStretch(1);
    auto* scroller = new QScrollArea(content_);
    scroller->setObjectName("droneTiles");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidget(strip);
    // The vertical scroll bar is off, so the area has to be tall enough for a whole tile: the
    // strip's own height plus 14.
    scroller->setFixedHeight(strip->sizeHint().height() + 14);
    // With no background of their own, the viewport and the strip let the card's fill show behind
    // the tiles. QScrollArea turns the strip's fill on in `setWidget`, so these lines have to come
    // after that call.
    scroller->viewport()->setAutoFillBackground(false);
    strip->setAutoFillBackground(false);
    column->addSpacing(2);
    column->addWidget(scroller);
  } else {
    strip->setParent(content_);
    column->addSpacing(2);
    column->addWidget(strip);
  }
  // The new content may need another height, and the card hangs from the page's bottom edge, so
  // its top has to move.
  place();
}

// Centres the card on the bottom edge, in the page's coordinates. On a page 1000 wide it is 640
// wide and starts at 180; on one 400 wide it fills the width from 0.
void DroneSheet::place() {
  const int width = std::min(kMaxSheetWidth, page_.width());
  const int height = sizeHint().height();
  setGeometry((page_.width() - width) / 2, page_.height() - height, width, height);
  raise();
}

void DroneSheet::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  const QRectF area(rect());
  shape.moveTo(area.bottomLeft());
  shape.lineTo(area.left(), area.top() + kCornerRadius);
  // Qt counts angles counter-clockwise from three o'clock, so 180 with a sweep of -90 runs
  // clockwise from the left edge to the top. The second arc goes on in the same way from the top
  // to the right edge; the bottom corners stay square.
  shape.arcTo(QRectF(area.left(), area.top(), 2 * kCornerRadius, 2 * kCornerRadius), 180, -90);
  shape.lineTo(area.right() - kCornerRadius, area.top());
  shape.arcTo(QRectF(area.right() - 2 * kCornerRadius, area.top(), 2 * kCornerRadius, 2 * kCornerRadius), 90, -90);
  shape.lineTo(area.bottomRight());
  shape.closeSubpath();
  QColor fill = theme.colors().surface;
  fill.setAlphaF(0.94);
  painter.fillPath(shape, fill);
}

void DroneSheet::onTile(DroneSheetTile tile) {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(&page_));
  const AerialShotSettings shot = aerialShotOf(page_);
  const DronePreset preset = aerialPresetOf(shot);
  // Sheets and popups report back long after this call has returned, so their callbacks hold the
  // page through this pointer and test it first.
  QPointer<ViewfinderPage> page(&page_);
  switch (tile) {
    case DroneSheetTile::drone:
      platform::runDetached([](QPointer<ViewfinderPage> page) -> QCoro::Task<> {
        const std::optional<DronePreset> picked = co_await chooseDrone(page);
        // Nothing changes when the picker was dismissed or the page has gone. The pick is then
        // fitted to the shot as it is now, which may differ from the one at the tap.
        if (!page || !picked) co_return;
        // A preset without a lens throws here, before anything changed.
        applyAerialShotSettings(*page, fitAerialSettingsToPreset(aerialShotOf(*page), *picked));
        // Set last, so that a throw above leaves the earlier choice in place.
        selectedDronePresetId().setValue(picked->presetId);
      }(page));
      return;
    case DroneSheetTile::lens: {
      if (preset.presetId == kCustomDronePresetId) {
        platform::runDetached([](QPointer<ViewfinderPage> page, double focal) -> QCoro::Task<> {
          // The custom drone takes any focal length within its limits. The value is clamped on its
          // way into the popup and the chosen one again on its way back.
          co_await common::showFocalLengthPopup(
              page, clampCustomFocalMm(focal),
              [page](double chosen) {
                if (!page) return;
                AerialShotSettings next = aerialShotOf(*page);
                next.focalMm = clampCustomFocalMm(chosen);
                applyAerialShotSettings(*page, next);
              },
              nullptr, kMinCustomFocalMm, kMaxCustomFocalMm);
        }(page, shot.focalMm));
        return;
      }
      const std::vector<AerialLensOption> lenses = aerialLensOptions(preset);
      std::vector<common::ChoiceOption> options;
      std::int64_t selected = -1;
      for (std::size_t i = 0; i < lenses.size(); ++i) {
        options.push_back({.id = static_cast<std::int64_t>(i), .label = qs(formatAerialLens(lenses[i].focalMm, lenses[i].mode))});
        // The mode has to match as well as the focal length. The comparison is exact, so a focal
        // length that is even slightly off ticks no row.
        if (lenses[i].focalMm == shot.focalMm && lenses[i].mode == shot.shotMode) selected = static_cast<std::int64_t>(i);
      }
      const l10n::cards::Messages cards(*common::appLocalizationsOf(&page_));
      platform::runDetached(showViewfinderChoiceSheet(&page_, qs(cards.textLens()), std::move(options), selected,
                                                      [page, lenses](std::int64_t id) {
                                                        if (!page) return;
                                                        AerialShotSettings next = aerialShotOf(*page);
                                                        // The ids are indexes into the captured copy of
                                                        // `lenses`, so they still fit if the drone changes
                                                        // while the list is open. One row stands for a pair,
                                                        // which is why focal length and mode are set
                                                        // together.
                                                        next.focalMm = lenses.at(static_cast<std::size_t>(id)).focalMm;
                                                        next.shotMode = lenses.at(static_cast<std::size_t>(id)).mode;
                                                        applyAerialShotSettings(*page, next);
                                                      }));
      return;
    }
    case DroneSheetTile::direction:
      openEditor(page_, [apply = shotEditor(page_, [](AerialShotSettings& s, double v) { s.headingDeg = v; }),
                         heading = shot.headingDeg](QWidget* parent) { return new HeadingEditor(heading, apply, parent); });
      return;
    case DroneSheetTile::pitch:
      openEditor(page_, [apply = shotEditor(page_, [](AerialShotSettings& s, double v) { s.gimbalPitchDeg = v; }),
                         pitch = shot.gimbalPitchDeg](QWidget* parent) {
        // Only the editor's starting value is clamped; the stored shot keeps its pitch until the
        // editor reports one.
        return new PitchEditor(clampGimbalPitchInput(pitch), apply, parent);
      });
      return;
    case DroneSheetTile::roll:
      openEditor(page_, [apply = shotEditor(page_, [](AerialShotSettings& s, double v) { s.rollDeg = v; }),
                         roll = shot.rollDeg, range = aerialRollRange(shot.presetId)](QWidget* parent) {
        // The same range clamps the starting value and goes to the editor, so the two agree. It
        // belongs to the preset at the time of the tap.
        return new RollEditor(clampRollInput(roll, range), range, apply, parent);
      });
      return;
    case DroneSheetTile::orientation: {
      // The shot from the top of the method is still current here, because nothing has been
      // awaited since.
      AerialShotSettings next = shot;
      next.portrait = !next.portrait;
      applyAerialShotSettings(page_, next);
      return;
    }
    case DroneSheetTile::speed: {
      std::vector<common::ChoiceOption> options;
      for (const int multiplier : kAerialSpeedMultipliers) {
        // The multiplier itself is the row's id, so the current setting names its row without a
        // search and the callback gets the new value directly.
        options.push_back({.id = multiplier, .label = qs(speedMultiplierText(multiplier))});
      }
      platform::runDetached(showViewfinderChoiceSheet(
          &page_, qs(viviz.vrAerialSpeedMultiplier()), std::move(options),
          viewfinderSettingValues().aerialSpeedMultiplier.value(), [page](std::int64_t multiplier) {
            // The setting is stored even if the page has gone, since it does not live in the page;
            // only the refresh needs the page.
            setAerialSpeedMultiplier(static_cast<int>(multiplier));
            if (page) refreshDroneSheet(*page);
          }));
      return;
    }
  }
}

DroneSheet* droneSheetOf(const ViewfinderPage& page) {
  return page.findChild<DroneSheet*>(kObjectName, Qt::FindDirectChildrenOnly);
}

DroneSheet& openDroneSheet(ViewfinderPage& page) {
  // A card that is already open is returned as it is, neither rebuilt nor marked as opening again.
  if (DroneSheet* open = droneSheetOf(page)) return *open;
  // The shot is made valid for its preset before the sheet shows it.
  const AerialShotSettings shot = aerialShotOf(page);
  const AerialShotSettings normalized = normalizeAerialSettings(shot, aerialPresetOf(shot));
  // Has to precede the constructor below, which reads the shot back from the page's state.
  page.update([&](ViewfinderPageState& state) {
    state.aerial.shot = normalized;
    state.aerial.droneSheetOpen = true;
  });
  auto* sheet = new DroneSheet(page);
  // The callback may outlast the card, hence the guarded pointer.
  page.addOverlay(sheet, [sheet = QPointer<DroneSheet>(sheet)] {
    if (sheet) sheet->place();
  });
  markSheetOpening(page, sheet);
  reportBottomPanelState(page);
  return *sheet;
}

// Records the sheet as opened in this frame and takes the record back once the frame is over. The
// pointer is only a key in the set and is never followed, so the sheet may be deleted before the
// callback runs.
void markSheetOpening(ViewfinderPage& page, const QWidget* sheet) {
  page.update([sheet](ViewfinderPageState& state) { state.aerial.sheetsOpenedThisFrame.insert(sheet); });
  const QPointer<ViewfinderPage> self(&page);
  auto& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([self, sheet] {
    if (self) self->update([sheet](ViewfinderPageState& state) { state.aerial.sheetsOpenedThisFrame.erase(sheet); });
  });
  // Asks for a frame so that the callback above does not have to wait for something else to cause
  // one.
  frames.scheduleFrame();
}

void closeDroneSheet(ViewfinderPage& page) {
  DroneSheet* sheet = droneSheetOf(page);
  // A second close also ends here, because the first has renamed the card; the removal is
  // therefore not queued twice.
  if (sheet == nullptr) return;
  // No longer the page's sheet: a new one may open at once.
  sheet->setObjectName(QStringLiteral("droneSheetClosing"));
  page.update([](ViewfinderPageState& state) { state.aerial.droneSheetOpen = false; });
  reportBottomPanelState(page);
  const auto takeDown = [](DroneSheet* closing) {
    // Taken off the page now; deleted once the event that closed it is over.
    closing->hide();
    // Without a parent the card is no longer deleted along with the page, so `deleteLater` has to
    // free it.
    closing->setParent(nullptr);
    closing->deleteLater();
  };
  // A card from an earlier frame goes at once, while one opened in this frame stays until the
  // frame is over. No frame is requested for that here, as markSheetOpening did so when it set the
  // mark.
  if (!page.state().aerial.sheetsOpenedThisFrame.contains(sheet)) return takeDown(sheet);
  const QPointer<ViewfinderPage> self(&page);
  // The bare address serves to erase the mark even if the card is gone by then; the guarded
  // pointer next to it decides whether there is still a card to take down.
  const void* key = sheet;
  platform::FrameScheduler::instance().addPostFrameCallback(
      [self, key, closing = QPointer<DroneSheet>(sheet), takeDown] {
        if (self) self->update([key](ViewfinderPageState& state) { state.aerial.sheetsOpenedThisFrame.erase(key); });
        if (closing) takeDown(closing);
      });
}

// Does nothing while no card is open, so callers need not check first.
void refreshDroneSheet(ViewfinderPage& page) {
  if (DroneSheet* sheet = droneSheetOf(page)) sheet->rebuild();
}

}  // namespace orvane::viewfinder
