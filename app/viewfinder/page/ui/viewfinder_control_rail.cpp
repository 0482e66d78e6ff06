/*
 * Builds the column of round buttons over the viewfinder page and keeps it in step with the page.
 * Each update takes a snapshot of what the rail would show, compares it with the last one, builds
 * new widgets only on a difference, and then places the column at the right edge. The snapshot
 * also decides between a side column and a compact rail, and both share the same button builders.
 * Taps go out to the page or its control actions, and their effect returns through the next
 * snapshot. The page's messages must be reachable before anything is built.
 */
#include "viewfinder/page/ui/viewfinder_control_rail.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/control_rail.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "common/widgets/layout/measured_rect_reporter.h"
#include "common/widgets/painters/tool_glyphs.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/state/home_map_items.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/scene_layer_rules.h"
#include "viewfinder/page/ui/background_quick_controls.h"
#include "viewfinder/page/ui/control_column_overlay.h"
#include "viewfinder/page/ui/embedded_map_panel.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/ui/viewfinder_bottom_occupancy.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_control_labels.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {
namespace {

namespace ids = control_ids;
using common::RoundIconButton;
using platform::ui::Theme;

constexpr int kIconSize = kControlIconSize;
// The pop-out's buttons stand one hairline apart: the pitch the fitting counts.
constexpr int kPanelSpacing = static_cast<int>(kPopOutEntryPitch) - RoundIconButton::kSize;

// The size is passed along because a string_view need not end in a null byte. The id "play" gives
// "vr.control.play", the name by which button() finds it.
QString objectNameOf(std::string_view id) { return QStringLiteral("vr.control.") + QString::fromUtf8(id.data(), id.size()); }

// Made without a parent: the layout it is added to takes it over. With height 0 it holds a column
// at button width while showing nothing.
QWidget* spacer(int width, int height) {
  auto* box = new QWidget;
  box->setFixedSize(width, height);
  return box;
}

// The show/hide toggle: a round glass button of its own size with a
// double-arrow icon.
class RailToggle : public QAbstractButton {
 public:
  RailToggle(bool collapsed, std::function<void()> onTap) : collapsed_(collapsed) {
    const int size = railToggleSize(collapsed);
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    // The callback is moved into the connection, so it lives as long as the button does.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(common::withOpacity(colors.border, 0.72), 1));
    painter.setBrush(common::withOpacity(colors.surfaceAlt, isDown() ? 0.9 : 0.72));
    // Half a pixel is taken off each side so that the one-pixel outline, centred on the ellipse's
    // edge, stays inside the widget and is not cut off.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    platform::ui::paintMaterialIcon(painter, QRectF(rect()),
                                    collapsed_ ? "keyboard_double_arrow_down" : "keyboard_double_arrow_up",
                                    colors.text, kIconSize);
  }

 private:
  // Fixed for the button's life: a change of state arrives as a new toggle from the next rebuild,
  // which also gives it the other size.
  bool collapsed_;
};

// A drawn glyph in place of a round button's Material icon.
void addGlyph(RoundIconButton* button, ControlGlyph glyph, const QColor& colour) {
  QWidget* face = nullptr;
  if (glyph == ControlGlyph::poleGuide) {
    face = new common::TintedVectorIcon(QString::fromLatin1(common::kPoleGuideIconAsset), kIconSize, colour, button);
  } else {
    // Whatever is neither the pole guide, the drone nor the camera height ends up as the aim
    // glyph, so callers must rule out ControlGlyph::none first.
    const auto kind = glyph == ControlGlyph::drone          ? common::ToolGlyph::Kind::drone
                      : glyph == ControlGlyph::cameraHeight ? common::ToolGlyph::Kind::cameraHeight
                                                            : common::ToolGlyph::Kind::aimScene;
    face = new common::ToolGlyph(kind, kIconSize, colour, button);
  }
  // The face lies over the button as its child and would otherwise take the presses meant for it.
  face->setAttribute(Qt::WA_TransparentForMouseEvents);
  face->setGeometry((RoundIconButton::kSize - kIconSize) / 2, (RoundIconButton::kSize - kIconSize) / 2, kIconSize,
                    kIconSize);
}

// The rail starts under the page's top bar of readouts.
int railTop() { return static_cast<int>(topBarOffset(std::nullopt, 0)); }

// The rail's icon name of a control; empty for a drawn glyph.
std::string iconNameOf(const ControlIcon& icon) { return std::string(icon.materialName); }

}  // namespace

ViewfinderControlRail::ViewfinderControlRail(ViewfinderPage& page, ViewfinderControlRailParams params)
    : page_(&page), params_(std::move(params)) {
  setObjectName("viewfinderControlRail");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The listeners hold a guarded pointer, so a call that comes after the rail is gone does
  // nothing.
  QPointer<ViewfinderControlRail> self(this);
  // The pinned list is shared beyond this page and can change without a page rebuild, so the rail
  // listens to it itself.
  pinnedListening_ = viewfinderSettingValues().pinnedSettings.addListener([self] {
    if (self) self->follow();
  });
  // Each animation step turns the progress into a height between the two ends: from 300 to 0, a
  // progress of 0.5 gives 150. The rail is placed again at each step because its own height
  // follows the section's.
  sectionListening_ = sectionResize_.addListener([self] {
    if (!self || self->section_ == nullptr) return;
    const double t = self->sectionResize_.value();
    self->section_->setFixedHeight(static_cast<int>(std::lround(self->sectionFrom_ + (self->sectionTo_ - self->sectionFrom_) * t)));
    self->place();
  });
}

ViewfinderControlRail::~ViewfinderControlRail() {
  // The street-view marker goes with the page whose street view it marked.
  map::homeMapItems().removeMarker(kStreetViewMarkerId);
}

// Reads everything afresh from the page and changes nothing. Whatever affects a button's look must
// be in the result, since follow() rebuilds only when two results differ.
ViewfinderControlRail::Look ViewfinderControlRail::lookNow() const {
  const ViewfinderPage& page = *page_;
  const ViewfinderControlState state = controlStateOf(page);
  const ViewfinderPageState& pageState = page.state();
  // A page in a workspace pane is laid out with insets (none on the desktop).
  const bool inPane = pageState.params.key == "workspace-vr" || pageState.params.viewportOverride.has_value();
  // An inset of zero and no inset at all are different inputs to the layout rules, so a full page
  // passes nullopt and not 0.
  const std::optional<double> bottomInset = inPane ? std::optional(0.0) : std::nullopt;
  Look look;
  // The height on offer is the page's less the rail's top and one gap: a page 800 high with the
  // rail starting at 60 offers 800 - 60 - 8 = 732.
  look.layout = layoutControlRail(page.height() - railTop() - kGap, bottomOccupancy(page), 0,
                                  bottomInset);
  look.collapsed = state.controlsCollapsed;
  look.skySearchOpen = state.skySearchOpen;
  look.aerialSimulationOn = state.aerialSimulationOn;
  look.searchPinned = isControlPinned(state, ids::kSearch);
  // The map panel moves the camera of a page that shows a place.
  const CompactRailPlan plan =
      compactRailPlan(state, {.showMapButton = state.hasCameraPosition && !state.skyOnly});
  look.entries = plan.entries;
  look.overflow = plan.overflow;
  // The active state is fixed into a button when it is built. Recording it here makes a switched
  // control count as a difference, so its button is built again. Overflow entries of other kinds
  // carry no such state.
  for (const CompactRailOverflowEntry& entry : plan.overflow) {
    if (entry.kind == CompactRailOverflowKind::control) {
      look.activeById.emplace_back(entry.name, railControlIcon(state, entry.name).active);
    }
  }
  // The builders do not read these two values from the look. They are here so that a change in
  // either makes the looks differ and the buttons are renewed.
  look.playing = state.playing;
  look.framePortrait = state.framePortrait;
  look.backgroundPanel = backgroundPanelEntries(backgroundControlsOf(page));
  return look;
}

void ViewfinderControlRail::follow() {
  // The rail reads its texts as it is made: only once the page has its messages.
  if (!page_ || common::LocalizationScope::nearest(this) == nullptr) return;
  // An empty look_ differs from any look, so the first call and the one after a language change
  // always build.
  Look look = lookNow();
  if (look != look_) rebuild(look);
  // Placed even when nothing was rebuilt: a page that only became wider can give an equal look and
  // still need the rail at a new x.
  place();
}

void ViewfinderControlRail::place() {
  if (!page_ || !look_ || content_ == nullptr) return;
  // A section height just set is taken up now, not when the loop comes back.
  if (content_->layout() != nullptr) content_->layout()->activate();
  // The inner layout is activated before the outer one, so that the size hint read next already
  // counts the new heights.
  layout()->activate();
  const QSize hint = sizeHint();
  // The rail takes the height it wants up to what the layout allows: wanting 620 with 500 allowed
  // gives 500, and a negative allowance gives 0.
  const int height = std::min(hint.height(), std::max(0, static_cast<int>(look_->layout.height)));
  // The frame is what moves on the page, not the rail inside it. On a page 1280 wide, a rail 44
  // wide stands at x = 1280 - 10 - 44 = 1226.
  frame_->setGeometry(page_->width() - kEdge - hint.width(), railTop(), hint.width(), height);
  frame_->raise();
}

void ViewfinderControlRail::rebuild(const Look& look) {
  // Read before the old section is dropped. In the middle of a resize this is the height on
  // screen, so a quick second toggle continues from there without a jump; -1 means there was no
  // section.
  const int shownSection = section_ != nullptr ? section_->height() : -1;
  // The old rail may hold the button being tapped: it goes when the loop comes back.
  if (content_ != nullptr) {
    // Hidden at once, since a box layout leaves hidden widgets out of its size hint: until it is
    // deleted, the old content would otherwise still add to the rail's height.
    content_->hide();
    content_->deleteLater();
  }
  // Both pointers lead into the old content, and not every layout sets them again, so they are
  // cleared before building.
  section_ = nullptr;
  compactRail_ = nullptr;
  // A resize still running would go on to drive the new section with the old start and end
  // heights.
  sectionResize_.stop();
  // These two compare with the previous look and so must come before look_ is replaced. On a first
  // build there is no previous look, hence no animation.
  const bool wasCompact = look_ && look_->layout.compact;
  const bool collapseChanged = look_ && look_->collapsed != look.collapsed && !wasCompact;
  // Stored before the builders run, because the search button and entryCountOf() read look_ and
  // not the argument.
  look_ = look;
  content_ = look.layout.compact ? buildCompactRail(look) : buildSideColumn(look);
  layout()->addWidget(content_);
  // A hidden rail (its window may be going) shows the new column when it is
  // shown itself: showing it now would make native parts under a dying window.
  if (isVisible()) content_->show();
  if (section_ != nullptr && collapseChanged && shownSection >= 0) {
    // The new section was built at its final height, which serves as the target before
    // resizeSection() sets it back to the start.
    resizeSection(shownSection, section_->height());
  }
}

// Needs a section in place. The starting height is set before the animation begins, so the section
// is not seen at its final size first.
void ViewfinderControlRail::resizeSection(int from, int to) {
  sectionFrom_ = from;
  sectionTo_ = to;
  section_->setFixedHeight(from);
  sectionResize_.setValue(0);
  sectionResize_.forward();
}

// Stacks the Layers button, the section and the toggle. The section stays as a widget even when
// collapsed, so that a resize has something to work on in both directions.
QWidget* ViewfinderControlRail::buildSideColumn(const Look& look) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The page's back button stands on its body: the column takes none.
  layout->addWidget(buildLayersButton(), 0, Qt::AlignHCenter);
  layout->addSpacing(kGap);

  // The section clips its content while its height runs between two sizes.
  auto* section = new QWidget;
  // The inner widget is a plain child, not held by a layout of the section. It therefore keeps its
  // full height while the section around it is shorter and cuts it off.
  auto* inner = new QWidget(section);
  auto* sectionLayout = new QVBoxLayout(inner);
  sectionLayout->setContentsMargins(0, 0, 0, 0);
  sectionLayout->setSpacing(0);
  if (look.collapsed) {
    // Keeps the collapsed section as wide as a button, so the column does not change width.
    sectionLayout->addWidget(spacer(RoundIconButton::kSize, 0));
  } else {
    if (look.searchPinned) {
      sectionLayout->addWidget(buildSkySearchButton(), 0, Qt::AlignHCenter);
      sectionLayout->addSpacing(kGap);
    }
    bool first = true;
    for (const CompactRailEntry& entry : look.entries) {
      // Other kinds of entry get no place in the section; the Layers and search buttons are added
      // outside this loop.
      if (entry.kind != CompactRailEntryKind::controlGroup) continue;
      // All ids are asked for: unlike the compact rail, the side column moves nothing into a menu.
      QWidget* panel = buildGroupPanel(entry.name, entry.ids, entry.ids.size());
      if (panel == nullptr) continue;
      // The gap goes before every panel but the first one actually built, so a skipped group
      // leaves no double gap.
      if (!first) sectionLayout->addSpacing(kGap);
      sectionLayout->addWidget(panel, 0, Qt::AlignHCenter);
      first = false;
    }
    sectionLayout->addSpacing(kGap);
  }
  // The inner widget must take its wanted size first, as the section copies its width and height
  // from it on the next line.
  inner->adjustSize();
  section->setFixedSize(std::max(inner->width(), RoundIconButton::kSize), inner->height());
  section_ = section;
  layout->addWidget(section, 0, Qt::AlignHCenter);
  layout->addWidget(buildToggle(look.collapsed), 0, Qt::AlignHCenter);
  // The stretch takes up spare height below the toggle and keeps the buttons together at the top.
  layout->addStretch(1);
  return column;
}

// Collapsed, this is the toggle alone. Otherwise each planned entry is described as a RailButton
// and handed to a ControlRail with the available height. The callbacks outlive this call, so they
// hold a guarded pointer and copies of what they need.
QWidget* ViewfinderControlRail::buildCompactRail(const Look& look) {
  if (look.collapsed) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildToggle(true), 0, Qt::AlignHCenter);
    return holder;
  }
  QPointer<ViewfinderControlRail> self(this);
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  const ViewfinderControlState state = controlStateOf(*page_);
  // Captures local variables by reference and may be used only during this call; the onTap it
  // creates copies the id. Controls that open a sheet show no tooltip.
  auto controlEntry = [&](const std::string& id) {
    const RailControlIcon icon = railControlIcon(state, id);
    return common::RailButton{.label = controlText(id),
                              .icon = iconNameOf(icon.icon),
                              .onTap = [self, id] { if (self) self->tap(id); },
                              .selected = icon.active,
                              .showTooltip = !controlOpensSheet(id)};
  };

  std::vector<common::RailButton> entries;
  for (const CompactRailEntry& entry : look.entries) {
    switch (entry.kind) {
      case CompactRailEntryKind::back: {
        const QString label = QString::fromStdString(look.aerialSimulationOn ? viviz.vrAerialExit() : viviz.actionBack());
        auto back = [self] { if (self && self->page_) self->page_->goBack(); };
        entries.push_back({.label = label, .icon = "chevron_left", .onTap = back,
                           .ownElement = [label, back](int) -> QWidget* {
                             auto* button = new RoundIconButton("chevron_left", back,
                                                                RoundIconButton::Style{.tooltip = label, .iconSize = 24});
                             button->setObjectName("vr.back");
                             return button;
                           }});
        break;
      }
      case CompactRailEntryKind::skySearch:
        entries.push_back({.label = QString::fromStdString(cards.titleSkySearch()), .icon = "saved_search",
                           .onTap = [self] { if (self) self->tap(std::string(ids::kSearch)); },
                           .selected = look.skySearchOpen,
                           .ownElement = [self](int) -> QWidget* { return self ? self->buildSkySearchButton() : nullptr; }});
        break;
      case CompactRailEntryKind::layers:
        entries.push_back({.label = QString::fromStdString(viviz.vrLayers()), .icon = "tune",
                           .onTap = [self] { if (self) self->openLayers(std::nullopt); },
                           .ownElement = [self](int) -> QWidget* { return self ? self->buildLayersButton() : nullptr; }});
        break;
      case CompactRailEntryKind::controlGroup: {
        // The group's element holds the ids that fit the height it is given;
        // the rest go into the "More" menu.
        auto fitted = std::make_shared<std::size_t>(entry.ids.size());
        // The first id lends the group its icon, active state and tap, so a group must hold at
        // least one id. The label is then replaced by the group's own.
        common::RailButton group = controlEntry(entry.ids.front());
        group.label = groupText(entry.name);
        group.group = true;
        for (const std::string& id : entry.ids) group.entries.push_back(controlEntry(id));
        // Records how many ids fit in the count shared with the overflow callback below. Until it
        // has run, that count is the whole group and the overflow is empty.
        group.ownElement = [self, name = entry.name, groupIds = entry.ids, fitted](int height) -> QWidget* {
          if (!self) return nullptr;
          // The background id stands for its quick switches when it has them.
          std::vector<int> perId;
          // With one button for the first id and three quick switches for the background id, this
          // holds 1 and 3, and the fitting counts four buttons for two ids.
          for (const std::string& id : groupIds) perId.push_back(self->entryCountOf(id));
          *fitted = fittingIdCount(perId, height);
          // When not even the first id fits, an empty element stands in and every id goes to the
          // overflow.
          if (*fitted == 0) return spacer(RoundIconButton::kSize, 0);
          return self->buildGroupPanel(name, groupIds, *fitted);
        };
        // The entries are copied here, so they must be filled in before this point. With five ids
        // of which three fit, the last two are returned; the min keeps the start within the list.
        group.overflow = [fitted, rest = group.entries] {
          return std::vector<common::RailButton>(rest.begin() + static_cast<std::ptrdiff_t>(std::min(*fitted, rest.size())),
                                                 rest.end());
        };
        entries.push_back(std::move(group));
        break;
      }
      case CompactRailEntryKind::overlayGroup:
        // The overlay group's settings section is reached through the sheet.
        entries.push_back({.label = overlayGroupText(entry.name), .icon = "layers",
                           .onTap = [self, name = entry.name] { if (self) self->openLayers(name); }});
        break;
      case CompactRailEntryKind::adjustCameraPosition: {
        const QString label = QString::fromStdString(viviz.vrAdjustCameraPosition());
        auto toggle = [self] { if (self && self->page_) toggleEmbeddedMap(*self->page_); };
        entries.push_back({.label = label, .icon = "edit_location_alt", .onTap = toggle,
                           .ownElement = [label, toggle](int) -> QWidget* {
                             auto* button = new RoundIconButton("edit_location_alt", toggle,
                                                                RoundIconButton::Style{.tooltip = label, .iconSize = 22});
                             button->setObjectName("vr.adjust_camera_position");
                             return button;
                           }});
        break;
      }
      case CompactRailEntryKind::workspaceLayout:
      case CompactRailEntryKind::goToAim:
        // Neither the workspace menu nor a mount reach this page.
        break;
    }
  }
  common::RailButton bottom{.label = QString::fromStdString(viviz.arControlsHide()),
                            .icon = "keyboard_double_arrow_up",
                            .onTap = [self] { if (self && self->page_) self->page_->update([](ViewfinderPageState& s) { s.controlsCollapsed = true; }); },
                            .ownElement = [self](int) -> QWidget* { return self ? self->buildToggle(false) : nullptr; }};
  auto* rail = new common::ControlRail({.availableHeight = static_cast<int>(look.layout.height),
                                        .entries = std::move(entries),
                                        .overflow = {},
                                        .moreText = QString::fromStdString(viviz.actionMore()),
                                        .bottom = std::move(bottom)});
  // The rail is held at the offered height; a page too low for it would give a negative number,
  // which is raised to 0.
  rail->setFixedHeight(std::max(0, static_cast<int>(look.layout.height)));
  compactRail_ = rail;
  return rail;
}

QWidget* ViewfinderControlRail::buildGroupPanel(const std::string& groupName, const std::vector<std::string>& groupIds,
                                                std::size_t count) {
  // Here count is a number of ids, not of buttons: the background id can add several.
  if (count == 0) return nullptr;
  auto* toolbar = new common::GlassToolbar(Qt::Vertical, nullptr, kPanelSpacing);
  toolbar->setObjectName(QStringLiteral("vr.group.") + QString::fromStdString(groupName));
  toolbar->setAccessibleName(groupText(groupName));
  for (std::size_t i = 0; i < count && i < groupIds.size(); ++i) {
    // The background id becomes its quick switches when there are any; with none it falls through
    // to an ordinary button like the other ids.
    if (groupIds[i] == ids::kBackground && page_) {
      const std::vector<QWidget*> entries = buildBackgroundEntryButtons(*page_);
      if (!entries.empty()) {
        for (QWidget* entry : entries) toolbar->addButton(entry);
        continue;
      }
    }
    toolbar->addButton(buildControlButton(groupIds[i]));
  }
  return toolbar;
}

// The page's state is read at this moment and fixed into the button. Later changes show only
// through a rebuild.
QWidget* ViewfinderControlRail::buildControlButton(const std::string& id) {
  const ViewfinderControlState state = controlStateOf(*page_);
  const RailControlIcon icon = railControlIcon(state, id);
  const QColor accent = Theme::of(this).colors().accent;
  QPointer<ViewfinderControlRail> self(this);
  auto* button = new RoundIconButton(
      iconNameOf(icon.icon), [self, id] { if (self) self->tap(id); },
      RoundIconButton::Style{.selected = icon.active,
                             .foreground = icon.active ? std::optional(accent) : std::nullopt,
                             .tooltip = controlOpensSheet(id) ? QString() : controlText(id),
                             .iconSize = kIconSize});
  button->setObjectName(objectNameOf(id));
  button->setAccessibleName(controlText(id));
  // The check keeps addGlyph() from drawing its fallback glyph on buttons that have a Material
  // icon. For a drawn glyph the icon name above is empty and the face supplies the picture in the
  // matching colour.
  if (icon.icon.glyph != ControlGlyph::none) {
    addGlyph(button, icon.icon.glyph, icon.active ? accent : Theme::of(this).colors().text);
  }
  return button;
}

RoundIconButton* ViewfinderControlRail::buildSkySearchButton() {
  const QColor accent = Theme::of(this).colors().accent;
  // Taken from the stored look, so look_ must be current when this runs; without one the button
  // counts as closed.
  const bool open = look_ && look_->skySearchOpen;
  QPointer<ViewfinderControlRail> self(this);
  auto* button = new RoundIconButton(
      "saved_search", [self] { if (self) self->tap(std::string(ids::kSearch)); },
      RoundIconButton::Style{.foreground = open ? std::optional(accent) : std::nullopt,
                             .tooltip = QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(this)).titleSkySearch()),
                             .iconSize = kIconSize});
  button->setObjectName("vr.sky_search");
  return button;
}

RoundIconButton* ViewfinderControlRail::buildLayersButton() {
  QPointer<ViewfinderControlRail> self(this);
  auto* button = new RoundIconButton(
      "tune", [self] { if (self) self->openLayers(std::nullopt); },
      RoundIconButton::Style{.tooltip = QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(this)).vrLayers()),
                             .iconSize = kIconSize});
  button->setObjectName("vr.settings_button");
  return button;
}

QWidget* ViewfinderControlRail::buildToggle(bool collapsed) {
  QPointer<ViewfinderControlRail> self(this);
  auto* toggle = new RailToggle(collapsed, [self, collapsed] {
    // Writes the opposite of the state the toggle was built for and does not flip the current one.
    // Two taps before the rebuild thus set the same value twice and do not cancel out.
    if (self && self->page_) self->page_->update([collapsed](ViewfinderPageState& s) { s.controlsCollapsed = !collapsed; });
  });
  toggle->setObjectName("vr.controls_toggle");
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  const QString text = QString::fromStdString(collapsed ? viviz.arControlsShow() : viviz.arControlsHide());
  toggle->setAccessibleName(text);
  common::setAppTooltip(toggle, text);
  return toggle;
}

void ViewfinderControlRail::openLayers(std::optional<std::string> section) {
  // The callback is optional; without it a tap leaves a log line and nothing opens.
  if (!params_.onLayers) {
    platform::logLine("ridizu[vr]: settings sheet not available");
    return;
  }
  params_.onLayers(std::move(section));
}

// Must agree with what buildGroupPanel() adds, or the fitting reckons with the wrong height: a
// background panel of three quick switches counts as 3, any other id as 1.
int ViewfinderControlRail::entryCountOf(const std::string& id) const {
  if (id != ids::kBackground || !look_ || look_->backgroundPanel.kind == BackgroundPanelKind::singleButton) return 1;
  return static_cast<int>(look_->backgroundPanel.entries.size());
}

// The id may belong to the callback of the button being tapped. It stays valid if the tap leads to
// a rebuild, because the old buttons are deleted only later.
void ViewfinderControlRail::tap(const std::string& id) {
  if (page_) runViewfinderControl(*page_, id);
}

QString ViewfinderControlRail::controlText(const std::string& id) const {
  // The scope is used without a null check, here and in groupText(): follow() builds nothing until
  // there is one.
  const common::LocalizationScope* texts = common::LocalizationScope::nearest(this);
  return QString::fromStdString(controlLabel(*texts->cards(), *texts->viviz(), id));
}

QString ViewfinderControlRail::groupText(const std::string& groupName) const {
  const common::LocalizationScope* texts = common::LocalizationScope::nearest(this);
  return QString::fromStdString(controlGroupLabel(*texts->cards(), *texts->viviz(), groupName));
}

QString ViewfinderControlRail::overlayGroupText(const std::string& group) const {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  if (group == kOverlayGroupComposition) {
    return QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(this)).textComposition());
  }
  if (group == "celestial") return QString::fromStdString(viviz.cmpGroupCelestial());
  if (group == "conditions") return QString::fromStdString(viviz.cmpGroupConditions());
  if (group == "manMade") return QString::fromStdString(viviz.cmpGroupManmade());
  // A group without a text of its own is shown by its plain name.
  return QString::fromStdString(group);
}

void ViewfinderControlRail::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  // The look holds no texts, so a new language alone would compare equal and leave the old labels.
  // Dropping it forces the rebuild, and without a previous look no resize is animated.
  look_.reset();
  follow();
}

QWidget* ViewfinderControlRail::button(const QString& objectName) const {
  if (content_ == nullptr) return nullptr;
  // Only the current content is searched, so a replaced button still waiting to be deleted is not
  // found.
  return content_->findChild<QWidget*>(objectName);
}

ViewfinderControlRail* installControlRail(ViewfinderPage& page, ViewfinderControlRailParams params) {
  auto* rail = new ViewfinderControlRail(page, std::move(params));
  QWidget* column = buildControlColumnOverlay(page, rail);
  // Set before the overlay is added, so that from its first placement the rail moves the column
  // holding it and not itself.
  rail->setFrame(column);
  QPointer<ViewfinderControlRail> follow(rail);
  QPointer<ViewfinderPage> self(&page);
  // The rail is brought up to date first, then the body chrome and the street-view marker. Rail
  // and page are guarded separately, since the callback owns neither.
  page.addOverlay(column, [follow, self] {
    if (follow) follow->follow();
    if (self) {
      syncBodyChrome(*self);
      updateStreetViewMarker(*self);
    }
  });
  return rail;
}

}  // namespace orvane::viewfinder
