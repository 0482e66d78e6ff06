/*
 * Builds the part of the layers sheet where the user picks the base map, in one of three layouts
 * chosen by the map provider. A layout reads the shared choices once, then adds a header and a
 * strip of chips in which the engine toggles stand right behind the selected chip. Taps write the
 * new choice to the shared state. Nothing here listens for changes, so the selection, toggles and
 * header buttons follow once the section is built again. Work that has to wait, such as clearing a
 * tile cache, runs detached from the tap.
 */
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/engines/core/style_display_name.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/engines/ui/offline_download_panel.h"
#include "map/state/map_surface_capabilities.h"
#include "map/state/tile_source_host_health.h"
#include "map/surface/google_substitute.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_region_context.h"
#include "map/surface/ports.h"
#include "map/surface/layer_controls.h"
#include "map/surface/layer_toggle_row.h"
#include "map/surface/ui/layers_sheet_sections.h"
#include "map/surface/ui/satellite_alignment_panel.h"
#include "common/geo/map_datum.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// Reads the appMessagesOf catalogue, while cards() below reads the appLocalizationsOf one. A key
// passed here must exist in this catalogue, because a std::out_of_range for a missing key is not
// caught here; styleChipLabel is the function that tries both.
QString viviz(const QWidget* context, std::string_view key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

QString cards(const QWidget* context, std::string_view key) {
  return QString::fromStdString(common::appLocalizationsOf(context)->message(key));
}

void append(std::vector<QWidget*>& rows, const std::vector<QWidget*>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
}

// The border of a style's chip from its tile host's health: caution while
// slow, bad while unreachable, the normal border otherwise.
std::optional<QColor> healthBorder(const QWidget* context, HomeMapStyle style) {
  // The host depends on the current catalogue inputs as well as on the style, so it is looked up
  // whenever a chip is built. A style without a host has no health to show and keeps the normal
  // border.
  const std::optional<std::string> domain = styleHostDomain(style, currentTileCatalogueInputs());
  if (!domain) return std::nullopt;
  const auto& colors = Theme::of(context).colors();
  switch (tileHostHealthOf(*domain)) {
    case HomeMapTileSourceHostHealth::slow: return colors.statusCaution;
    case HomeMapTileSourceHostHealth::unreachable: return colors.statusBad;
    default: return std::nullopt;
  }
}

// Gives the second argument of engineTogglesFor for the lists that offer styles. The lists that
// offer map types pass whether the type is satellite in the same place, so a new imagery style has
// to be added here to get the same toggles.
bool roadsFollow(HomeMapStyle style) {
  return style == HomeMapStyle::amapHybrid || style == HomeMapStyle::amapSatellite ||
         style == HomeMapStyle::googleSatellite || style == HomeMapStyle::googleOfficialSatellite;
}

// The border colour is a plain value taken from the host's health at this moment, so a later
// change of health does not recolour a chip that is already built.
QWidget* styleChip(QWidget* parent, HomeMapStyle style, bool selected, std::function<void()> onTap) {
  auto* chip = new LayerOptionChip({.label = styleChipLabel(parent, style),
                                    .selected = selected,
                                    .onTap = std::move(onTap),
                                    .borderColour = healthBorder(parent, style),
                                    .checkMark = true},
                                   parent);
  chip->setObjectName(QString::fromLatin1(styleId(style)));
  return chip;
}

// Declared ahead because rasterVariant puts these buttons in its header before their definition
// further down.
QWidget* styleButtons(QWidget* parent, HomeMapStyle style);

// The header buttons and the chips work from one reading of the current style, so they agree with
// each other. With the choices A, B and C and B current, the strip holds A, B, the toggles of B,
// then C. If the current style is not offered for this region, no chip is selected and no toggles
// appear, while the header buttons still act on that style.
QWidget* rasterVariant(QWidget* parent) {
  QWidget* section = sectionColumn(parent);
  const HomeMapStyle current = rasterStyleChoice().value();
  addToColumn(section, tileSourcesHeader(section, styleButtons(section, current)));
  std::vector<QWidget*> rows;
  for (HomeMapStyle style : rasterStyleChoices(currentMapSourceAvailability(), mapPointInIgnRegion())) {
    const bool selected = style == current;
    rows.push_back(styleChip(section, style, selected, [style] { selectMapStyle(style); }));
    if (selected) append(rows, engineTogglesFor(section, roadsFollow(style), style == HomeMapStyle::amapStandard));
  }
  addToColumn(section, layerChipStrip(rows, section));
  return section;
}

QWidget* typeChip(QWidget* parent, HomeMapType type, const QString& label, bool selected,
                  std::function<void()> onTap) {
  auto* chip = new LayerOptionChip({.label = label, .selected = selected, .onTap = std::move(onTap), .checkMark = true},
                                   parent);
  chip->setObjectName(QString::fromLatin1(homeMapTypeName(type)));
  return chip;
}

// The Kakao chips have no banner to follow them.
QCoro::Task<> selectKakaoMapType(HomeMapType type) { co_await selectHomeMapType(type); }

QWidget* kakaoVariant(QWidget* parent) {
  QWidget* section = sectionColumn(parent);
  addToColumn(section, layerSectionHeader(viviz(parent, "hmprefs_map_layers"), nullptr, section));
  HomeMapType current = homeMapTypeChoice().value();
  // There are chips for standard and satellite only, so hybrid counts as satellite; otherwise no
  // chip would be selected and the strip would have no toggles.
  if (current == HomeMapType::hybrid) current = HomeMapType::satellite;
  std::vector<QWidget*> rows;
  for (HomeMapType type : {HomeMapType::standard, HomeMapType::satellite}) {
    const bool selected = type == current;
    const QString label =
        type == HomeMapType::standard ? viviz(parent, "hmprefs_style_standard") : viviz(parent, "text_satellite");
    rows.push_back(typeChip(section, type, label, selected, [type] { platform::runDetached(selectKakaoMapType(type)); }));
    if (selected) append(rows, engineTogglesFor(section, type == HomeMapType::satellite));
  }
  addToColumn(section, layerChipStrip(rows, section));
  auto* credentials = new QPushButton(viviz(parent, "korea_map_credentials"), section);
  credentials->setObjectName("korea_map_credentials");
  credentials->setFlat(true);
  credentials->setCursor(Qt::PointingHandCursor);
  credentials->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 20px;"
                                            " text-align: left; }")
                                 .arg(Theme::of(parent).colors().accent.name(QColor::HexArgb)));
  // The button is also the context object of the connection, so the connection ends with it and
  // the captured pointer is not used after its deletion.
  QObject::connect(credentials, &QPushButton::clicked, credentials,
                   [credentials] { openMapProviderCredentials(credentials, "kakao_maps"); });
  addToColumn(section, credentials);
  return section;
}

// The round button that drops a style's cached tiles and reloads them.
QWidget* styleCacheResetButton(QWidget* parent, HomeMapStyle style) {
  QToolButton* button = layerIconButton(parent, "style_cache_reset", "restart_alt", cards(parent, "action_reset"),
                                        Theme::of(parent).colors().dimText);
  QObject::connect(button, &QToolButton::clicked, button, [button, style] {
    // The coroutine takes the button and the style as parameters and captures nothing: parameters
    // are copied into its frame, while captures would live in a temporary lambda that is gone when
    // the wait ends.
    platform::runDetached([](QPointer<QToolButton> shown, HomeMapStyle cleared) -> QCoro::Task<> {
      // The port may leave this function empty; the tap then writes a log line and changes nothing
      // else.
      const auto& clear = googleSubstitutePort.get().clearStyleTileCache;
      if (!clear) {
        platform::logLine("[layers] the tile cache of " + std::string(styleId(cleared)) + " cannot be cleared here");
        co_return;
      }
      // The message names the button's sheet: read it before the wait.
      const QString done = cards(shown, "action_reset");
      co_await clear(cleared);
      // The sheet can be closed while the cache is being cleared. The QPointer is null in that
      // case and the message is dropped, though the clearing itself has finished.
      if (shown) common::showSnackMessage(shown, done, std::nullopt, std::chrono::seconds(2));
    }(button, style));
  });
  return button;
}

// The round button that opens the offline download of a style.
QWidget* styleOfflineDownloadButton(QWidget* parent, HomeMapStyle style) {
  QToolButton* button = layerIconButton(parent, "style_offline_download", "download_for_offline",
                                        viviz(parent, "hmprefs_offline_maps"), Theme::of(parent).colors().dimText);
  QObject::connect(button, &QToolButton::clicked, button, [button, style] {
    // The panel receives the same label as the style's chip, built at the time of the tap.
    platform::runDetached(openOfflineDownload(button, style, styleChipLabel(button, style)));
  });
  return button;
}

// The style's own buttons beside the tile sources header.
QWidget* styleButtons(QWidget* parent, HomeMapStyle style) {
  // Both buttons keep the style they were built with, so the row has to be built anew when another
  // style becomes current.
  auto* buttons = new QWidget(parent);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(styleOfflineDownloadButton(buttons, style));
  row->addWidget(styleCacheResetButton(buttons, style));
  return buttons;
}

// Lists the other tile sources that can stand in for Google's own map. Without such sources it
// returns an empty section rather than null, so googleVariant can add the result without a test.
QWidget* googleSubstituteStyleList(QWidget* parent) {
  const std::vector<HomeMapStyle> styles = availableBaseMapSources();
  QWidget* section = sectionColumn(parent);
  section->setObjectName("google_substitute_styles");
  if (styles.empty()) return section;
  const std::optional<HomeMapStyle> active = googleEngineTileSource().value();
  // While no substitute is active there is no style for the buttons to act on, so the header gets
  // none. The comparison of a style with the empty optional below is false too, which leaves the
  // chips unselected.
  addToColumn(section, tileSourcesHeader(section, active ? styleButtons(section, *active) : nullptr));
  std::vector<QWidget*> rows;
  for (HomeMapStyle style : styles) {
    const bool selected = style == active;
    rows.push_back(styleChip(section, style, selected, [style] {
      // The wish for the native map is withdrawn before the substitute is applied, so the two
      // settings do not contradict each other once the source changes.
      setGoogleNativeWanted(false);
      applyBaseMapSource(style);
    }));
    if (selected) append(rows, engineTogglesFor(section, roadsFollow(style), style == HomeMapStyle::amapStandard));
  }
  addToColumn(section, layerChipStrip(rows, section));
  return section;
}

// The row needs satellite or hybrid as the type, no substitute tile source, and a known map point
// in China. Hybrid in Beijing without a substitute gives true; the same type with no known point
// gives false.
bool alignmentRowApplies(HomeMapType current) {
  if (current != HomeMapType::satellite && current != HomeMapType::hybrid) return false;
  if (googleEngineTileSource().value()) return false;
  const std::optional<common::GeoPoint> point = layersMapPoint();
  return point && common::isInChina(*point);
}

QWidget* googleVariant(QWidget* parent) {
  QWidget* section = sectionColumn(parent);
  addToColumn(section, layerSectionHeader(viviz(parent, "hmprefs_map_layers"), nullptr, section));
  const HomeMapType type = homeMapTypeChoice().value();
  // The chips offer no hybrid, so it is shown as satellite. The unchanged type still goes to
  // alignmentRowApplies, which accepts both.
  const HomeMapType current = type == HomeMapType::hybrid ? HomeMapType::satellite : type;
  const bool substituted = googleEngineTileSource().value().has_value();
  std::vector<QWidget*> rows;
  const std::pair<HomeMapType, QString> chips[] = {
      {HomeMapType::standard, viviz(parent, "hmprefs_style_standard")},
      {HomeMapType::satellite, viviz(parent, "text_satellite")},
      {HomeMapType::terrain, cards(parent, "text_terrain")}};
  for (const auto& [chipType, label] : chips) {
    // While a substitute is active no type chip is selected, so the check mark appears in the
    // substitute list alone and the type chips bring no toggles.
    const bool selected = !substituted && chipType == current;
    rows.push_back(typeChip(section, chipType, label, selected, [chipType] { onGoogleMapTypeChip(chipType); }));
    // The row follows the satellite chip directly and comes before its toggles. With hybrid chosen
    // in China and no substitute the order is standard, satellite, alignment row, toggles,
    // terrain.
    if (chipType == HomeMapType::satellite && alignmentRowApplies(type)) {
      rows.push_back(satelliteAlignmentRow(section));
    }
    if (selected) {
      append(rows, engineTogglesFor(section, chipType == HomeMapType::satellite, chipType == HomeMapType::standard));
    }
  }
  addToColumn(section, layerChipStrip(rows, section));
  const MapSurfaceCapabilities capabilities = activeMapSurfaceCapabilities().value();
  // The appearance choice belongs to Google's own standard and terrain maps, and only where the
  // active surface reports a variant for that type. Satellite does not get the row.
  if (!substituted && ((current == HomeMapType::standard && capabilities.standardVariant) ||
                       (current == HomeMapType::terrain && capabilities.terrainVariant))) {
    addToColumn(section, layerChipStrip({appearanceChoiceRow(section)}, section));
  }
  addToColumn(section, googleSubstituteStyleList(section));
  return section;
}

}  // namespace

// Looks up a key in the first catalogue, then in the second, and falls back to the style's id with
// a log line. A key missing from both therefore still gives a readable label instead of an
// exception while the sheet is being built.
QString styleChipLabel(const QWidget* context, HomeMapStyle style) {
  const auto vivizMessages = common::appMessagesOf(context);
  const auto cardsMessages = common::appLocalizationsOf(context);
  const StyleLabelMessages lookup = [&](std::string_view key) -> std::string {
    try {
      return vivizMessages->message(key);
    } catch (const std::out_of_range&) {
    }
    try {
      return cardsMessages->message(key);
    } catch (const std::out_of_range&) {
      platform::logLine("[layers] no message " + std::string(key) + " for the style " + std::string(styleId(style)));
      return std::string(styleId(style));
    }
  };
  return QString::fromStdString(styleDisplayName(lookup, style));
}

// A provider other than Kakao or Google gets the raster layout, so a newly added provider would
// land there too. The object name and the feature anchor share one string, whichever layout was
// built.
QWidget* buildMapTypeSection(QWidget* parent) {
  const HomeMapProvider provider = homeMapProviderChoice().value();
  QWidget* section = provider == HomeMapProvider::kakao   ? kakaoVariant(parent)
                     : provider == HomeMapProvider::google ? googleVariant(parent)
                                                           : rasterVariant(parent);
  section->setObjectName("map_layers.tile_sources");
  anchorFeature(section, "map_layers.tile_sources");
  return section;
}

}  // namespace orvane::map
