/*
 * Builds the shared controls of the layers sheet: chips, check rows, appearance pills, icon
 * buttons and menus. Each control is a snapshot: it takes its selection when it is created, and a
 * tap passes the choice on without changing the control's own look. A new value therefore shows
 * once the control is built again. Tile source settings take a different path, through a shell
 * port that opens the provider page, after which the sheet is dismissed.
 */
#include "map/surface/layer_controls.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/state/map_popup_overlay.h"
#include "map/state/map_surface_capabilities.h"
#include "map/surface/ports.h"
#include "map/surface/layer_toggle_row.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// These three measures are used by both CheckRow::sizeHint() and CheckRow::paintEvent(), so a
// change moves the drawing and the reserved space together.
constexpr int kBoxSize = 18;
constexpr int kRowPadding = 8;
constexpr int kRowGap = 8;

QString viviz(const QWidget* context, std::string_view key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

// Measuring and painting share this font; if they differed, the bold label of a checked row could
// be cut off.
QFont rowFont(const QWidget* row, bool checked) { return Theme::of(row).font(0.95, checked ? 600 : 400); }

}  // namespace

// Colours and font are taken from the parent's theme, or from the chip itself without a parent,
// and are fixed in the style sheet here. The content is stored first because border() reads it
// further down.
LayerOptionChip::LayerOptionChip(Content content, QWidget* parent)
    : QPushButton(parent), content_(std::move(content)) {
  const auto& colors = Theme::of(parent != nullptr ? parent : this).colors();
  setText(content_.selected && content_.checkMark ? QStringLiteral("✓ ") + content_.label : content_.label);
  setCheckable(true);
  setChecked(content_.selected);
  setCursor(Qt::PointingHandCursor);
  setFont(Theme::of(parent != nullptr ? parent : this).font(0.95, content_.selected ? 600 : 400));
  setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                               " border-radius: 14px; padding: 6px 14px; }")
                    .arg((content_.selected ? colors.accentSoft : colors.surface).name(QColor::HexArgb),
                         (content_.selected ? colors.accent : colors.text).name(QColor::HexArgb),
                         border().name(QColor::HexArgb)));
  connect(this, &QPushButton::clicked, this, [this] {
    // The tap may rebuild the sheet; the chip stays checked as it was drawn.
    setChecked(content_.selected);
    if (content_.onTap) content_.onTap();
  });
}

// An explicit border colour wins in both the selected and the unselected state. The constructor
// uses this result for the style sheet, so the reported colour matches the drawn one as long as
// the theme stays the same.
QColor LayerOptionChip::border() const {
  if (content_.borderColour) return *content_.borderColour;
  const auto& colors = Theme::of(parentWidget() != nullptr ? parentWidget() : this).colors();
  return content_.selected ? colors.accent : platform::ui::withAlpha(colors.dimText, 0.4);
}

// The button is not made checkable, so a click leaves checked_ as it was passed in. The callback
// may be empty, and then a click does nothing.
CheckRow::CheckRow(QString label, bool checked, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), checked_(checked), onTap_(std::move(onTap)) {
  setText(std::move(label));
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
}

QSize CheckRow::sizeHint() const {
  const QFontMetrics metrics(rowFont(this, checked_));
  // Adds padding, box, gap, label, padding and 2 px of slack: a label 60 px wide gives 8 + 18 + 8
  // + 60 + 8 + 2 = 104. The height is the taller of box and text plus 16.
  return {kRowPadding + kBoxSize + kRowGap + metrics.horizontalAdvance(text()) + kRowPadding + 2,
          std::max(kBoxSize, metrics.height()) + 2 * kRowPadding};
}

void CheckRow::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The outline runs half a pixel inside the 18 px square, so the rectangle is 17 px wide. In a
  // row 34 px high it spans 8.5 to 25.5 vertically.
  const QRectF box(kRowPadding + 0.5, (height() - kBoxSize) / 2.0 + 0.5, kBoxSize - 1, kBoxSize - 1);
  if (checked_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
    painter.drawRoundedRect(box, 3, 3);
    QPainterPath tick;
    // The tick's points are fractions of the box, so it scales with kBoxSize. At 17 px it starts
    // 3.74 px from the left, turns at 7.14 px across and 12.24 px down, and ends at 13.26 px
    // across.
    tick.moveTo(box.left() + 0.22 * box.width(), box.top() + 0.52 * box.height());
    tick.lineTo(box.left() + 0.42 * box.width(), box.top() + 0.72 * box.height());
    tick.lineTo(box.left() + 0.78 * box.width(), box.top() + 0.30 * box.height());
    painter.setPen(QPen(colors.accentInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
  } else {
    painter.setPen(QPen(colors.dimText, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 3, 3);
  }
  painter.setFont(rowFont(this, checked_));
  painter.setPen(colors.text);
  const int x = kRowPadding + kBoxSize + kRowGap;
  painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

CheckRow* mapPreferenceCheckRow(const QString& label, MapPreference& preference, QWidget* parent) {
  // The value is read again at the tap, so the tap reverses the preference as it is then, not as
  // it was when the row was built. The preference is captured by reference and must outlive the
  // row.
  auto* row = new CheckRow(
      label, preference.value(), [&preference] { setMapPreference(preference, !preference.value()); }, parent);
  row->setObjectName(QString::fromStdString(preference.key()));
  return row;
}

// A row needs both the caller's request and the active engine's support, so the result may be
// empty. The rows have a parent but no layout yet; the caller places them. Capabilities are read
// once, so a change of engine needs a new call.
std::vector<QWidget*> engineTogglesFor(QWidget* parent, bool roads, bool indoorAndBuildings) {
  const MapSurfaceCapabilities capabilities = activeMapSurfaceCapabilities().value();
  MapPreferences& preferences = mapPreferences();
  std::vector<QWidget*> rows;
  if (indoorAndBuildings && capabilities.indoorLayer) {
    rows.push_back(mapPreferenceCheckRow(viviz(parent, "hmprefs_indoor"), preferences.indoor, parent));
  }
  if (indoorAndBuildings && capabilities.buildingsLayer) {
    rows.push_back(mapPreferenceCheckRow(viviz(parent, "hmprefs_buildings"), preferences.buildings, parent));
  }
  if (roads && capabilities.satelliteRoadLabels) {
    rows.push_back(mapPreferenceCheckRow(viviz(parent, "hmprefs_roads"), preferences.satelliteRoads, parent));
  }
  return rows;
}

QWidget* appearanceChoiceRow(QWidget* parent) {
  const auto& colors = Theme::of(parent).colors();
  auto* group = new QWidget(parent);
  group->setObjectName("appearance_choice");
  // Lets a plain QWidget draw the border from its style sheet. The selector by object name keeps
  // that border off the pills inside.
  group->setAttribute(Qt::WA_StyledBackground, true);
  group->setStyleSheet(QStringLiteral("#appearance_choice { border: 1px solid %1; border-radius: 14px; }")
                           .arg(platform::ui::withAlpha(colors.dimText, 0.4).name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(0);
  const HomeMapAppearance current = mapStandardAppearance().value();
  const std::pair<HomeMapAppearance, const char*> pills[] = {{HomeMapAppearance::automatic, "hmprefs_appearance_auto"},
                                                             {HomeMapAppearance::light, "hmprefs_appearance_light"},
                                                             {HomeMapAppearance::dark, "hmprefs_appearance_dark"}};
  for (const auto& [appearance, key] : pills) {
    const bool selected = appearance == current;
    auto* pill = new QPushButton(viviz(parent, key), group);
    pill->setObjectName(QStringLiteral("appearance_") + QString::fromLatin1(homeMapAppearanceName(appearance)));
    pill->setCheckable(true);
    pill->setChecked(selected);
    pill->setCursor(Qt::PointingHandCursor);
    pill->setFont(Theme::of(parent).font(0.9, selected ? 600 : 400));
    pill->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                                       " padding: 5px 12px; }")
                            .arg((selected ? colors.accentSoft : QColor(Qt::transparent)).name(QColor::HexArgb),
                                 (selected ? colors.accent : colors.text).name(QColor::HexArgb)));
    QObject::connect(pill, &QPushButton::clicked, pill, [pill, selected, appearance] {
      // Qt has already flipped the checkable pill when clicked arrives, so the drawn state is
      // restored first. Tapping the selected pill would otherwise uncheck it.
      pill->setChecked(selected);
      setMapAppearance(appearance);
    });
    row->addWidget(pill);
  }
  return group;
}

void openMapProviderCredentials(const QWidget* context, std::optional<std::string> focusProvider) {
  const auto& open = mapLayersShellPort.get().openProviderCredentialsPage;
  // The shell may not have supplied the page. The sheet then stays open, and a message is shown
  // for two seconds instead.
  if (!open) {
    platform::logLine("[layers] the service-provider page is not available");
    common::showSnackMessage(context, viviz(context, "home_not_available"), std::nullopt, std::chrono::seconds(2));
    return;
  }
  // The page opens over the shell; then the sheet it was opened from goes.
  open(context, std::move(focusProvider), "map");
  dismissMapPopupOverlay();
}

// Groups the settings button and the optional control in one widget, since layerSectionHeader()
// takes a single trailing widget. The trailing control becomes a child of that group and is
// destroyed with it.
QWidget* tileSourcesHeader(QWidget* parent, QWidget* trailing) {
  auto* controls = new QWidget(parent);
  auto* row = new QHBoxLayout(controls);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  QToolButton* settings = layerIconButton(controls, "tile_sources_settings", "settings",
                                          viviz(parent, "main_credentials_title"), Theme::of(parent).colors().dimText);
  QObject::connect(settings, &QToolButton::clicked, settings,
                   [settings] { openMapProviderCredentials(settings, std::nullopt); });
  row->addWidget(settings);
  if (trailing != nullptr) {
    trailing->setParent(controls);
    row->addWidget(trailing);
  }
  return layerSectionHeader(viviz(parent, "hmprefs_tile_sources"), controls, parent);
}

QToolButton* layerIconButton(QWidget* parent, const char* name, const char* icon, const QString& tooltip,
                             const QColor& colour) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoRaise(true);
  // The icon is a character of the icon font, so it is set as text and takes its colour from the
  // style sheet like any label. With another font the glyph would not appear as intended.
  button->setFont(platform::ui::materialIconFont(18));
  button->setText(platform::ui::materialIcon(icon));
  button->setStyleSheet(
      QStringLiteral("QToolButton { color: %1; border: none; }").arg(colour.name(QColor::HexArgb)));
  return button;
}

QWidget* sectionColumn(QWidget* parent) {
  auto* section = new QWidget(parent);
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return section;
}

// The section must already have a layout, as one from sectionColumn() does. Adding the child also
// makes the section its parent.
void addToColumn(QWidget* section, QWidget* child) { section->layout()->addWidget(child); }

// A chip showing the current choice of a list with an expand mark,
// highlighted while it differs from the list's first value; a tap opens a
// menu of every value with a check before the current one. Inert while
// disabled.
QWidget* layerMenuChip(QWidget* parent, const std::vector<QString>& labels, std::size_t current, bool enabled,
                       std::function<void(std::size_t)> onChoose, const char* name) {
  const auto& colors = Theme::of(parent).colors();
  auto* chip = new QToolButton(parent);
  chip->setObjectName(name);
  // The index must lie within the list: at() throws std::out_of_range otherwise, and so does an
  // empty list.
  chip->setText(labels.at(current) + QStringLiteral(" ▾"));
  chip->setEnabled(enabled);
  chip->setPopupMode(QToolButton::InstantPopup);
  chip->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // The first entry counts as the default, so index 0 is drawn plain and index 2, for example, in
  // the accent colours.
  const bool highlighted = current != 0;
  chip->setFont(Theme::of(parent).font(0.9, highlighted ? 600 : 400));
  QColor text = highlighted ? colors.accent : colors.text;
  if (!enabled) text.setAlphaF(0.4);
  // The style sheet hides Qt's own menu arrow because the label already ends in an expand mark.
  chip->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: none; border-radius: 12px;"
                                     " padding: 6px 10px; } QToolButton::menu-indicator { image: none; }")
                          .arg((highlighted ? colors.accentSoft : QColor(Qt::transparent)).name(QColor::HexArgb),
                               text.name(QColor::HexArgb)));
  auto* menu = new QMenu(chip);
  for (std::size_t index = 0; index < labels.size(); ++index) {
    QAction* action = menu->addAction(labels[index]);
    action->setCheckable(true);
    action->setChecked(index == current);
    // Each action holds its own copy of the callback and its index in the list. Choosing the
    // current entry calls it too, so the callback must accept an unchanged index.
    QObject::connect(action, &QAction::triggered, chip, [onChoose, index] { onChoose(index); });
  }
  chip->setMenu(menu);
  return chip;
}


}  // namespace orvane::map
