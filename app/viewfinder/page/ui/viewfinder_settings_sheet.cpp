/*
 * Builds the viewfinder's settings sheet and keeps it in step with the page. Rule functions decide
 * which groups, sections and rows appear; the widget turns them into rows with a toggle, label,
 * status line and pin button. The rows show values read while they were built, so after a change
 * refresh throws the whole list away and builds it again at the same scroll position. Because of
 * this, actions that refresh are run from a zero timer, after the click on the old row has been
 * handled. Opening the sheet is a coroutine that waits for its end and then stores the height the
 * user left it at.
 */
#include "viewfinder/page/ui/viewfinder_settings_sheet.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/settings/overlay_pinning_rules.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "geodata/elevation/elevation_sources.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/control_rail_rules.h"
#include "viewfinder/page/core/settings_sheet_rules.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_control_labels.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/sky/offered_sun_image_sources.h"

namespace orvane::viewfinder {
namespace {

constexpr int kToggleBox = 30;
constexpr int kRowButton = 32;
constexpr int kIconSize = 22;

// A square button drawing one Material icon in its colour, with a round
// tint while `tinted`.
class SheetIconButton : public QAbstractButton {
 public:
  SheetIconButton(std::string icon, QColor color, int side, bool tinted, QString tooltip, QWidget* parent)
      : QAbstractButton(parent), icon_(std::move(icon)), color_(std::move(color)), tinted_(tinted) {
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    if (!tooltip.isEmpty()) setToolTip(tooltip);
    // The button has no text of its own, so the tooltip also serves as its name for assistive
    // tools.
    setAccessibleName(tooltip);
  }
  const std::string& icon() const { return icon_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (tinted_ || underMouse()) {
      const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
      painter.setPen(Qt::NoPen);
      // A tinted button keeps its accent colour under the mouse; the faint text colour is the
      // hover mark of the others.
      painter.setBrush(tinted_ ? colors.accentSoft : platform::ui::withAlpha(colors.text, 0.08));
      // Drawn one pixel inside the edge so that the smoothed outline is not cut off.
      painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // The icon keeps three pixels of room on each side and does not grow past kIconSize: a 32 px
    // button gives min(22, 26) = 22, the 24 px info button min(22, 18) = 18.
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), icon_, color_, std::min(kIconSize, width() - 6));
  }

 private:
  std::string icon_;
  QColor color_;
  bool tinted_;
};

// The text part of a row: a tap anywhere on it applies the control.
class TapArea : public QWidget {
 public:
  TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // A tap counts when the left button is released inside the area, so moving out before letting go
  // cancels it. The timer holds its own copy of the function and has this widget as context, so
  // the tap is dropped if the area is destroyed first.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
      event->accept();
      // The row goes with the refresh it starts: the tap runs after this event.
      QTimer::singleShot(0, this, [tap = onTap_] { tap(); });
      return;
    }
    QWidget::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> onTap_;
};

// The settings sheet's draggable sheet, which hands on the size it had when
// it goes, however it was closed.
class SettingsDraggableSheet : public common::DraggableSheet {
 public:
  SettingsDraggableSheet(QWidget* content, common::DraggableSheetExtent extent, std::shared_ptr<double> closedAt)
      : DraggableSheet(content, extent, {}), closedAt_(std::move(closedAt)) {}
  // Writes the size through the shared pointer while the base class is still whole, as fraction()
  // belongs to it. The opening coroutine shares the same number and can read it after the sheet is
  // gone.
  ~SettingsDraggableSheet() override { *closedAt_ = fraction(); }

 private:
  std::shared_ptr<double> closedAt_;
};

QString text(const std::string& value) { return QString::fromStdString(value); }

// Shared ownership of both message sets, so they stay valid while a Texts value is in use.
struct Texts {
  std::shared_ptr<const common::AppLocalizations> cards;
  std::shared_ptr<const common::AppLocalizations> viviz;
};

Texts textsOf(const QObject* context) {
  const common::LocalizationScope* scope = common::LocalizationScope::nearest(context);
  // The sheet cannot be built without messages, so a missing scope is an error of the caller and
  // not an empty text.
  if (scope == nullptr) throw std::logic_error("the viewfinder settings sheet needs the app's messages");
  return {scope->cards(), scope->viviz()};
}

SettingStatusKind backgroundStatusKind(ViewfinderBackground background) {
  switch (background) {
    case ViewfinderBackground::synthetic:
      return SettingStatusKind::backgroundSynthetic;
    case ViewfinderBackground::streetView:
      return SettingStatusKind::backgroundStreetView;
    case ViewfinderBackground::picture:
      return SettingStatusKind::backgroundPicture;
    case ViewfinderBackground::google3dTiles:
      return SettingStatusKind::backgroundGoogle3dTiles;
    case ViewfinderBackground::camera:
      return SettingStatusKind::backgroundCamera;
  }
  return SettingStatusKind::backgroundSynthetic;
}

// Takes one snapshot of the page, the stored settings and the sky canvas for the status rules,
// which then need no access to widgets.
SettingStatusInputs statusInputsOf(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  const ViewfinderSettingValues& settings = viewfinderSettingValues();
  const ViewfinderControlState controls = controlStateOf(page);
  SettingStatusInputs in;
  in.background = backgroundStatusKind(state.background);
  in.terrainShown = state.showTerrain;
  in.terrainFlattened = state.flattenTerrain;
  in.satelliteOnTerrain = state.showSatellite;
  in.demSourceName = std::string(geodata::terrainDemSourceName(geodata::currentTerrainDemSource()));
  in.farTerrain = state.showFarTerrain;
  in.sceneDotMode = state.sceneDotMode;
  in.sunImageChoice = settings.sunImageType.value();
  for (const SunImageSource& source : offeredSunImageSources()) {
    // Sources without a code are left out, since the pairs are looked up by code.
    if (source.code) in.sunImageSources.emplace_back(*source.code, source.label);
  }
  // What the sky's meteor simulation last drew: its count and its speed.
  const MeteorStreakFrame& meteors = page.sceneCanvas()->meteorStreaks().frame();
  in.meteorAccumulateOn = settings.meteorAccumulate.value();
  in.resolvedMeteorMode = resolveMeteorSimMode();
  in.storedMeteorMode = settings.meteorSimMode.value();
  in.meteorCount = meteors.accumulatedShown;
  in.meteorCountCapped = meteors.accumulationCapped;
  in.accelerationFactor = meteors.timeScale;
  in.hideDaylight = settings.hideDaylight.value();
  in.realisticSkyColors = settings.realisticSkyColors.value();
  in.poleGuide = settings.poleGuide.value();
  in.dofBokeh = controls.dofBokehOn;
  in.panoramaSimulation = state.panoramaMode;
  in.aerialSimulation = state.aerialMode;
  in.exposurePreview = state.exposurePreview;
  in.framePortrait = controls.framePortrait;
  // The control state is captured by value: these functions are returned inside the inputs and are
  // called after the local variable is gone.
  in.isControlOn = [controls](std::string_view id) { return settingOnState(controls, id); };
  in.isPinned = [controls](std::string_view id) { return isControlPinned(controls, id); };
  return in;
}

std::string statusText(const Texts& texts, const SettingStatus& status) {
  const l10n::cards::Messages c(*texts.cards);
  const l10n::viviz::Messages v(*texts.viviz);
  // Most kinds name a fixed message. Plain, accumulated and accelerated meteors also use
  // status.text, which the status rules have filled in, such as a count or a factor.
  switch (status.kind) {
    case SettingStatusKind::empty:
      return {};
    case SettingStatusKind::on:
      return c.textOn();
    case SettingStatusKind::off:
      return c.textOff();
    case SettingStatusKind::plain:
      return status.text;
    case SettingStatusKind::backgroundSynthetic:
      return backgroundLabel(*texts.viviz, ViewfinderBackground::synthetic);
    case SettingStatusKind::backgroundStreetView:
      return backgroundLabel(*texts.viviz, ViewfinderBackground::streetView);
    case SettingStatusKind::backgroundPicture:
      return backgroundLabel(*texts.viviz, ViewfinderBackground::picture);
    case SettingStatusKind::backgroundGoogle3dTiles:
      return backgroundLabel(*texts.viviz, ViewfinderBackground::google3dTiles);
    case SettingStatusKind::backgroundCamera:
      return backgroundLabel(*texts.viviz, ViewfinderBackground::camera);
    case SettingStatusKind::terrainFlatSurface:
      return v.viewfinderTerrainModeFlatSurface();
    case SettingStatusKind::terrainSatellite:
      return v.textSatelliteImagery();
    case SettingStatusKind::terrainRelief:
      return v.viewfinderTerrainModeTerrainRelief();
    case SettingStatusKind::sunImageDefault:
      return v.vrSunImageDefault();
    case SettingStatusKind::meteorAccumulate:
      return c.textAccumulate() + status.text;
    case SettingStatusKind::meteorAccelerated:
      return v.vrMeteorSimulationAccelerated(status.text);
    case SettingStatusKind::portrait:
      return v.vrPanoPortrait();
    case SettingStatusKind::landscape:
      return v.vrPanoLandscape();
    case SettingStatusKind::pinnedToVr:
      return v.vrValuePinnedToVr();
    case SettingStatusKind::hidden:
      return v.vrValueHidden();
  }
  return {};
}

// The heading of an overlay layer that has rows under it.
std::string layerHeading(const Texts& texts, std::string_view layerId) {
  const l10n::cards::Messages c(*texts.cards);
  const l10n::viviz::Messages v(*texts.viviz);
  if (layerId == "sunMoon") return c.textSunMoon();
  if (layerId == "stars") return c.titleStars();
  if (layerId == "meteor") return v.ephemTileMeteor();
  if (layerId == "clouds") return v.hmprefsOvClouds();
  if (layerId == "aspectRatio") return v.cmpOverlayAspectRatio();
  // An id without a heading of its own is shown as it is, so a new layer still gets a visible
  // heading.
  return std::string(layerId);
}

std::string overlayGroupLabel(const Texts& texts, std::string_view groupId) {
  const l10n::viviz::Messages v(*texts.viviz);
  if (groupId == "composition") return l10n::cards::Messages(*texts.cards).textComposition();
  if (groupId == "celestial") return v.cmpGroupCelestial();
  if (groupId == "conditions") return v.cmpGroupConditions();
  if (groupId == "manMade") return v.cmpGroupManmade();
  // As with the layers, an unknown group falls back to its id.
  return std::string(groupId);
}

bool isHiddenLayer(std::string_view layerId) {
  const std::span<const std::string_view> hidden = vrHiddenLayerIds();
  return std::find(hidden.begin(), hidden.end(), layerId) != hidden.end();
}

std::string controlIconName(const ViewfinderControlState& controls, std::string_view id) {
  // Play state and frame orientation go in because the icon of some controls follows them.
  const ControlIcon icon = controlIcon(id, controls.playing, controls.framePortrait);
  // The drawn glyphs have no Material icon; the settings icon stands in.
  return icon.glyph == ControlGlyph::none ? std::string(icon.materialName) : std::string("tune");
}

void markHighlighted(QWidget* view) {
  // A plain child widget does not paint its palette background by itself; without this the colour
  // set below would not be seen.
  view->setAutoFillBackground(true);
  QPalette palette = view->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(view).colors().accentSoft);
  view->setPalette(palette);
}

}  // namespace

common::SelectedSheetCategory& settingsSheetSelectedSection() {
  // A single value for the whole run of the program: the chosen section survives a refresh and the
  // closing of the sheet. The sheet's parameters keep its address, so it must not become a local
  // or a temporary.
  static common::SelectedSheetCategory selected{std::nullopt};
  return selected;
}

// Collects the full status inputs for one control, so a list of rows repeats that work for each
// row.
QString settingStatusText(const ViewfinderPage& page, std::string_view controlId) {
  return text(statusText(textsOf(&page), settingStatus(statusInputsOf(page), controlId)));
}

std::optional<SettingInfoTexts> settingInfoTexts(const QWidget* context, std::string_view controlId) {
  const std::optional<SettingInfo> info = settingInfo(controlId);
  // A control without an explanation gives an empty result, and buildSettingRow then leaves out
  // the info button.
  if (!info) return std::nullopt;
  const Texts texts = textsOf(context);
  const l10n::viviz::Messages v(*texts.viviz);
  switch (*info) {
    case SettingInfo::elevationSource:
      return SettingInfoTexts{text(v.vrElevationSource()),
                              text(v.vrDemInfo1() + v.vrDemInfo2() + v.vrDemInfo3() + v.vrDemInfo4() + v.vrDemInfo5() +
                                   v.vrDemInfo6() + v.vrDemInfo7())};
    case SettingInfo::poleGuide:
      return SettingInfoTexts{text(v.vrPoleGuide()), text(v.vrPoleGuideInfo())};
    case SettingInfo::hideDaylight:
      return SettingInfoTexts{text(v.vrHideDaylight()), text(v.vrHideDaylightInfo())};
    case SettingInfo::sunMoonSweep:
      return SettingInfoTexts{text(v.hmprefsSunMoonSweepOverlay()),
                              text(v.skySweepInfo() + "\n\n" + v.vrSweepSearchNote())};
    case SettingInfo::sunImage:
      return SettingInfoTexts{text(v.vrSunImage()), text(v.vrSunImageInfo())};
    case SettingInfo::meteorSim:
      return SettingInfoTexts{text(v.vrMeteorSimulation()), text(v.vrMeteorSimulationInfo())};
    case SettingInfo::skyColors:
      return SettingInfoTexts{text(v.vrSkyColors()), text(v.vrSkyColorsInfo())};
  }
  return std::nullopt;
}

ViewfinderSettingsSheet::ViewfinderSettingsSheet(ViewfinderPage& page, std::optional<std::string> highlight,
                                                 QWidget* parent)
    : QWidget(parent), page_(&page), highlight_(std::move(highlight)) {
  setObjectName(QStringLiteral("viewfinderSettingsSheet"));
  // The content is built before its sheet joins the window: it carries the
  // page's messages with it.
  const Texts texts = textsOf(&page);
  common::LocalizationScope::provide(this, texts.cards, texts.viviz);
  // The layout must exist before the content is built, since the build adds the sections to it.
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  buildSettingsSheetContent();
}

// The draggable sheet takes this widget as its content, so it can only be created later and handed
// in here. The sections built by the constructor are told now; those of a later refresh get it
// from sheet_.
void ViewfinderSettingsSheet::setSheet(QPointer<common::DraggableSheet> sheet) {
  sheet_ = std::move(sheet);
  if (sections_ != nullptr) sections_->setSheet(sheet_);
}

// Returns the first widget that bears the row's object name, or null if the control has no row.
// The search covers the current sections alone, so rows of a replaced list that still await
// deletion are not found.
QWidget* ViewfinderSettingsSheet::row(std::string_view controlId) const {
  if (sections_ == nullptr) return nullptr;
  for (QWidget* header : sections_->findChildren<QWidget*>(text(settingRowId(controlId)))) return header;
  return nullptr;
}

void ViewfinderSettingsSheet::refresh() {
  if (!page_) return;
  int scrolled = 0;
  if (sections_ != nullptr) {
    scrolled = sections_->scrollArea()->verticalScrollBar() != nullptr
                   ? sections_->scrollArea()->verticalScrollBar()->value()
                   : 0;
    // The old list is hidden at once but deleted from the event loop, because the call may come
    // from code that still belongs to one of its rows.
    sections_->hide();
    sections_->deleteLater();
    // Cleared so that nothing reaches the old list through this pointer while the new one is being
    // built.
    sections_ = nullptr;
  }
  buildSettingsSheetContent();
  // The rows keep their place in the list after a change.
  sections_->scrollArea()->verticalScrollBar()->setValue(scrolled);
}

// Lays out the list in three steps: the rules turn groups and availability into a header group and
// sections, rows are made for them, and the finished parameters go to a new SectionedSheet. A row
// or layer heading that matches the highlight is marked and later scrolled into view.
void ViewfinderSettingsSheet::buildSettingsSheetContent() {
  const Texts texts = textsOf(page_);
  const ViewfinderControlState controls = controlStateOf(*page_);
  const auto available = [&controls](std::string_view id) { return isControlAvailable(controls, id); };
  std::vector<SettingsControlGroup> groups;
  for (const ControlGroup& group : viewfinderControlGroups()) groups.push_back({group.name, group.ids});
  const SettingsSheetLayout layout = settingsSheetLayout(groups, available);
  // Finds the control ids of a group by its id; an unknown group gives an empty list and so no
  // rows.
  const auto idsOf = [&groups](const std::string& groupId) {
    for (const SettingsControlGroup& group : groups) {
      if (group.id == groupId) return group.controlIds;
    }
    return std::vector<std::string>{};
  };

  common::SectionedSheetParams params;
  params.title = text(l10n::viviz::Messages(*texts.viviz).vrOptions());
  params.sheet = sheet_;
  params.minExtent = kMinSettingsSheetExtent;
  params.maxExtent = kMaxSettingsSheetExtent;
  params.selectedCategory = &settingsSheetSelectedSection();
  // Looks at onClose_ when the sheet is closed and not now, because the constructor builds the
  // content before setOnClose has been called.
  params.onClose = [this] {
    if (onClose_) onClose_();
  };
  // The rows of this group go into the header extras and not into a section, so they are not tied
  // to the selected category.
  if (layout.headerGroup) {
    params.headerExtras.push_back(
        new common::SheetGroupHeader(text(controlGroupLabel(*texts.cards, *texts.viviz, *layout.headerGroup))));
    const std::vector<std::string> ids = idsOf(*layout.headerGroup);
    for (const std::string& id : settingRowIds(ids, available)) params.headerExtras.push_back(buildSettingRow(id));
  }
  QWidget* highlighted = nullptr;
  for (const SettingsSheetSection& section : layout.sections) {
    common::SectionSheetCategory category;
    category.id = section.id;
    // A section is either a group of page controls, filtered by availability, or a group of
    // overlays, whose nested options are listed in full.
    if (section.kind == SettingsSheetSection::Kind::controlGroup) {
      category.label = text(controlGroupLabel(*texts.cards, *texts.viviz, section.id));
      const std::vector<std::string> ids = idsOf(section.id);
      for (const std::string& id : settingRowIds(ids, available)) category.items.push_back(buildSettingRow(id));
    } else {
      category.label = text(overlayGroupLabel(texts, section.id));
      for (const common::OverlayGroup& group : common::overlayGroups()) {
        if (group.id != section.id) continue;
        for (const std::string_view layer : group.overlayIds) {
          const std::span<const std::string_view> nested = nestedOptionsOf(layer);
          // Only a layer that has options and is not hidden gets a heading. With two nested
          // options it adds three items: the heading and two rows.
          if (nested.empty() || isHiddenLayer(layer)) continue;
          auto* heading = new common::SheetGroupHeader(text(layerHeading(texts, layer)));
          heading->setObjectName(QStringLiteral("vr.layer.") + QString::fromUtf8(layer.data(), layer.size()));
          // The highlight may name a layer as well as a control; a layer is marked on its heading.
          if (highlight_ && *highlight_ == layer) {
            markHighlighted(heading);
            highlighted = heading;
          }
          category.items.push_back(heading);
          for (const std::string_view id : nested) category.items.push_back(buildSettingRow(std::string(id)));
        }
      }
    }
    params.categories.push_back(std::move(category));
  }
  sections_ = new common::SectionedSheet(std::move(params), this);
  column_->addWidget(sections_);
  // No layer matched, so the highlight is taken as a control id. This has to wait until sections_
  // is set, because row() searches in it.
  if (highlight_ && highlighted == nullptr) highlighted = row(*highlight_);
  if (highlighted != nullptr) {
    // Scrolling waits for the next turn of the event loop, when the new widgets can have their
    // places. The sections are the context, so a refresh that deletes them also drops the scroll.
    QTimer::singleShot(0, sections_, [area = QPointer<QScrollArea>(sections_->scrollArea()),
                                      target = QPointer<QWidget>(highlighted)] {
      if (area && target) area->ensureWidgetVisible(target);
    });
  }
}

// Makes one row from left to right: toggle, text area, the refresh button for peaks, and pin. The
// toggle and the text area run the same action. Colours, icon and pin state are fixed at this
// moment, and a change shows when refresh builds the row anew.
QWidget* ViewfinderSettingsSheet::buildSettingRow(const std::string& id) {
  const Texts texts = textsOf(page_);
  const l10n::viviz::Messages v(*texts.viviz);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(page_).colors();
  const ViewfinderControlState controls = controlStateOf(*page_);
  // The callbacks can run after the sheet or the page is gone, so both are held through guarded
  // pointers and tested at the time of the call.
  const QPointer<ViewfinderSettingsSheet> self(this);
  const QPointer<ViewfinderPage> page = page_;
  const std::function<void()> sheetRefresh = [self] {
    if (self) self->refresh();
  };
  const auto apply = [page, id, sheetRefresh] {
    if (page) applyControl(*page, id, sheetRefresh);
  };

  auto* row = new QWidget;
  // This name is what row() looks for, so both have to use settingRowId.
  row->setObjectName(text(settingRowId(id)));
  if (highlight_ && *highlight_ == id) markHighlighted(row);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(16, 6, 8, 6);
  line->setSpacing(0);

  const bool on = settingOnState(controls, id);
  auto* toggle = new SheetIconButton(controlIconName(controls, id), on ? colors.accent : colors.text, kToggleBox, on,
                                     text(controlLabel(*texts.cards, *texts.viviz, id)), row);
  toggle->setObjectName(QStringLiteral("toggle"));
  // The action may refresh the sheet and so replace this button. Waiting one turn of the event
  // loop lets the click signal finish first; apply checks its page itself, so the timer needs no
  // context object.
  QObject::connect(toggle, &QAbstractButton::clicked, row, [apply] { QTimer::singleShot(0, apply); });
  line->addWidget(toggle, 0, Qt::AlignTop);
  line->addSpacing(12);

  auto* area = new TapArea(apply, row);
  area->setObjectName(QStringLiteral("tapArea"));
  auto* textColumn = new QVBoxLayout(area);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(2);
  auto* labelLine = new QHBoxLayout;
  labelLine->setSpacing(4);
  QLabel* label = common::themedLabel(text(controlLabel(*texts.cards, *texts.viviz, id)), area, 1.15, 600, colors.text);
  label->setObjectName(QStringLiteral("label"));
  labelLine->addWidget(label, 1);
  if (const std::optional<SettingInfoTexts> info = settingInfoTexts(page_, id)) {
    // The button is a child of the tap area and takes its own mouse events, so asking for the
    // explanation does not also apply the control.
    auto* infoButton = new SheetIconButton("info_outline", colors.dimText, kRowButton - 8, false, text(v.textInfo()), area);
    infoButton->setObjectName(QStringLiteral("info"));
    // The texts are copied into the handler, as the local value ends with this block.
    QObject::connect(infoButton, &QAbstractButton::clicked, area, [page, info = *info] {
      if (page) platform::runDetached(common::showInfoSheet(page, info.text, info.title));
    });
    labelLine->addWidget(infoButton, 0, Qt::AlignVCenter);
  }
  textColumn->addLayout(labelLine);
  QLabel* status = common::themedLabel(settingStatusText(*page_, id), area, 0.85, 400, colors.dimText);
  status->setObjectName(QStringLiteral("status"));
  textColumn->addWidget(status);
  line->addWidget(area, 1);

  if (id == control_ids::kPeaks) {
    auto* refreshButton =
        new SheetIconButton("refresh", colors.text, kRowButton, false, text(v.vrRefreshPeakNames()), row);
    refreshButton->setObjectName(QStringLiteral("refreshPeaks"));
    QObject::connect(refreshButton, &QAbstractButton::clicked, row, [page, sheetRefresh] {
      QTimer::singleShot(0, [page, sheetRefresh] {
        if (page) refreshPeakNames(*page, sheetRefresh);
      });
    });
    line->addWidget(refreshButton, 0, Qt::AlignVCenter);
  }

  // The handler below captures this value, so a click stores the opposite of what the row showed.
  // The refresh then builds a row with the new value for the next click.
  const bool pinned = isControlPinned(controls, id);
  auto* pin = new SheetIconButton(pinned ? "push_pin" : "push_pin_outlined", pinned ? colors.accent : colors.text,
                                  kRowButton, false, text(v.vrPinToVr()), row);
  pin->setObjectName(QStringLiteral("pin"));
  QObject::connect(pin, &QAbstractButton::clicked, row, [page, id, pinned, sheetRefresh] {
    QTimer::singleShot(0, [page, id, pinned, sheetRefresh] {
      // The pin is stored first because the rebuilt rows and the page both read it. The update
      // changes no state field; it lets the page draw itself with the new set of pinned controls.
      setSettingPinned(id, !pinned);
      sheetRefresh();
      if (page) page->update([](ViewfinderPageState&) {});
    });
  });
  line->addWidget(pin, 0, Qt::AlignVCenter);
  return row;
}

// Shows the sheet and resumes when it has closed. The page may be destroyed in the meantime, so
// after the wait the code uses only the shared size and sheet handle and no longer touches the
// page.
QCoro::Task<> openViewfinderSettingsSheet(ViewfinderPage* page, std::optional<std::string> sectionId,
                                          std::optional<std::string> target) {
  if (page == nullptr) co_return;
  // Comes before the stored extent is read further down.
  loadViewfinderSettings();
  // A given section is selected. A target alone clears the earlier selection, so a section picked
  // before does not decide what is shown; with neither, the user's last choice stays.
  if (sectionId) {
    settingsSheetSelectedSection().setValue(sectionId);
  } else if (target) {
    settingsSheetSelectedSection().setValue(std::nullopt);
  }
  const QPointer<ViewfinderPage> guard(page);
  // Starts as the stored size, brought into the permitted range, and ends as the size at closing.
  // It is shared because the sheet's destructor and this coroutine both use it and either may
  // finish last.
  auto extent =
      std::make_shared<double>(clampSettingsSheetExtent(viewfinderSettingValues().settingsSheetExtent.value()));
  // The sheet is made inside the builder, so this shared slot carries its handle back out to the
  // code after the wait.
  auto shownSheet = std::make_shared<QPointer<common::DraggableSheet>>();
  auto building = [guard, target, extent, shownSheet]() -> QWidget* {
    // The builder gives no sheet if the page went away before it was called.
    if (!guard) return nullptr;
    auto* content = new ViewfinderSettingsSheet(*guard, target);
    // The number is used in two ways: its value sets the first size, and the pointer lets the
    // sheet write back its last one.
    auto* sheet = new SettingsDraggableSheet(
        content, {.initial = *extent, .min = kMinSettingsSheetExtent, .max = kMaxSettingsSheetExtent}, extent);
    sheet->setObjectName(QStringLiteral("viewfinderSettingsDraggable"));
    const QPointer<common::DraggableSheet> handle(sheet);
    *shownSheet = handle;
    // Closing from the sheet itself and from the list's close button take this one path; the
    // guarded handle turns a late second call into nothing.
    const auto close = [handle] {
      if (handle) common::closeSheetOrPop(handle);
    };
    sheet->setOnClosed(close);
    content->setOnClose(close);
    // Done after the sheet exists, so that the sections already built learn which sheet they sit
    // in.
    content->setSheet(handle);
    return sheet;
  };
  const QColor background = platform::ui::Theme::of(page).colors().background;
  // The modal sheet's own dragging is switched off, since the draggable sheet inside handles the
  // resizing.
  co_await common::showAppModalSheet(std::move(building), page,
                                     {.shape = platform::ui::CornerRadii::top(20),
                                      .enableDrag = false,
                                      .background = background,
                                      .scrollControlled = true});
  // A sheet that has not gone yet tells its size itself.
  if (*shownSheet) *extent = (*shownSheet)->fraction();
  // By now the size comes from one of two places: read from the sheet just above if it still
  // exists, or written by its destructor if it is gone.
  saveSettingsSheetExtent(*extent);
}

// Asks the page for its peak labels again, then refreshes the list and shows a message. The page
// needs the app's messages in reach, because textsOf throws without them.
void refreshPeakNames(ViewfinderPage& page, const std::function<void()>& sheetRefresh) {
  // This build keeps no peak areas of its own (the model geometry store
  // holds none): the peak labels are asked for again from the scene.
  page.refreshPeakLabels();
  // The refresh function may be empty, so a caller with no open sheet can pass none.
  if (sheetRefresh) sheetRefresh();
  common::showSnackMessage(&page, text(l10n::viviz::Messages(*textsOf(&page).viviz).vrPeakCacheCleared()));
}

}  // namespace orvane::viewfinder
