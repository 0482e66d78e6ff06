/*
 * Builds the settings index: cards of tappable rows that each lead to another page. sections()
 * turns the caller's Params and the fixed entries into plain data, and build() turns that data
 * into widgets through buildSettingsSectionView and SettingsEntryRow. A click, a key press or the
 * feature locator's callback ends in SettingsEntryRow::activate, which runs the entry's onTap with
 * the row as context. Nothing is built before the first show, because the texts are looked up from
 * the page's place in the widget tree; a later language change replaces the whole content.
 */
#include "map/overlays/settings_and_about/ui/settings_index_page.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "map/overlays/settings_and_about/ports.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

// The row height is a minimum, so a wrapped subtitle can make a row taller; the page width is a
// maximum for the column of sections.
constexpr int kRowHeight = 64;
constexpr int kIconTile = 36;
constexpr int kPageWidth = 720;

QString text(const QWidget* context, const char* key) { return common::viewMessage(context, key); }

// The icon of an entry in its framed tile.
QWidget* iconTile(const SettingsEntry& entry, QWidget* parent) {
  // A ready view wins over the icon name. The factory must return a widget, as it is used at once;
  // it then belongs to the row and is forced to the tile size.
  if (entry.iconView) {
    QWidget* view = entry.iconView();
    view->setParent(parent);
    view->setFixedSize(kIconTile, kIconTile);
    return view;
  }
  auto* tile = new QLabel(parent);
  tile->setObjectName(QStringLiteral("settingsEntryIcon"));
  tile->setFixedSize(kIconTile, kIconTile);
  tile->setAlignment(Qt::AlignCenter);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  tile->setFont(platform::ui::materialIconFont(20));
  tile->setText(platform::ui::materialIcon(entry.icon));
  // HexArgb writes the alpha first, as in #80112233, so translucent theme colours keep their
  // transparency in the style sheet.
  tile->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %3;border-radius:10px;}")
                          .arg(colors.accent.name(QColor::HexArgb), colors.surfaceAlt.name(QColor::HexArgb),
                               colors.border.name(QColor::HexArgb)));
  return tile;
}

}  // namespace

// Finds the navigator from the widget's place in the tree; without one the call does nothing. The
// push runs detached, so this returns without waiting for the page.
void openSettingsPage(QWidget* context, const char* routeName) {
  platform::ui::Navigator* navigator = common::appNavigatorOf(context);
  if (navigator) platform::runDetached(navigator->pushNamed(routeName));
}

// Reads everything from entry_ in the body, since the parameter has been moved from by then.
SettingsEntryRow::SettingsEntryRow(SettingsEntry entry, QWidget* parent) : QWidget(parent), entry_(std::move(entry)) {
  setObjectName(QStringLiteral("settingsEntry"));
  // Lets the row take focus by Tab as well as by click; without focus keyPressEvent would get no
  // keys.
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(kRowHeight);
  setAttribute(Qt::WA_Hover);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 12, 10);
  row->setSpacing(14);
  row->addWidget(iconTile(entry_, this), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* title = new QLabel(entry_.title, this);
  title->setObjectName(QStringLiteral("settingsEntryTitle"));
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::WindowText, colors.text);
  title->setPalette(titlePalette);
  QFont titleFont = title->font();
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  auto* subtitle = new QLabel(entry_.subtitle, this);
  subtitle->setObjectName(QStringLiteral("settingsEntrySubtitle"));
  subtitle->setWordWrap(true);
  QPalette subtitlePalette = subtitle->palette();
  subtitlePalette.setColor(QPalette::WindowText, colors.dimText);
  subtitle->setPalette(subtitlePalette);
  QFont small = subtitle->font();
  // The subtitle scales with the inherited font: 10 points become 8.8.
  small.setPointSizeF(small.pointSizeF() * 0.88);
  subtitle->setFont(small);
  texts->addWidget(title);
  texts->addWidget(subtitle);
  // The stretch gives the texts all the spare width, which keeps the chevron at the right edge.
  row->addLayout(texts, 1);
  auto* chevron = new QLabel(platform::ui::materialIcon("chevron_right"), this);
  chevron->setFont(platform::ui::materialIconFont(20));
  QPalette chevronPalette = chevron->palette();
  chevronPalette.setColor(QPalette::WindowText, colors.dimText);
  chevron->setPalette(chevronPalette);
  row->addWidget(chevron, 0, Qt::AlignVCenter);
  // Only entries with an id are offered to the feature locator, and only when the port has an
  // attach function. It gets the same activate() as a click, so both ways open the same page.
  if (entry_.anchorId) {
    if (const auto& attach = settingsFeatureLocatorPort.get().attachAnchor) {
      attach(this, *entry_.anchorId, [this] { activate(); });
    }
  }
}

// Passes the row itself as context, from which openSettingsPage finds the navigator. An entry
// without an action stays visible but does nothing.
void SettingsEntryRow::activate() {
  if (entry_.onTap) entry_.onTap(this);
}

// Acts on release and only inside the row, so pressing, dragging off and letting go cancels the
// tap. In a row 64 pixels high a release at y = 70 is ignored.
void SettingsEntryRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) activate();
  QWidget::mouseReleaseEvent(event);
}

// The three activating keys are consumed here; the others go to QWidget, which leaves them for the
// parent.
void SettingsEntryRow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    activate();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Marks the hovered or focused row. Children are painted after their parent, so the icon and the
// texts stay above this fill.
void SettingsEntryRow::paintEvent(QPaintEvent*) {
  if (!hovered_ && !hasFocus()) return;
  QPainter painter(this);
  painter.fillRect(rect(), platform::ui::Theme::of(this).colors().accentSoft);
}

void SettingsEntryRow::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void SettingsEntryRow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

// Returns null for a section without entries, so callers must check the result as build() does.
QWidget* buildSettingsSectionView(const SettingsIndexSection& section, QWidget* parent) {
  if (section.entries.empty()) return nullptr;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("settingsSection"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 18);
  column->setSpacing(8);
  auto* title = new QLabel(section.title, view);
  title->setObjectName(QStringLiteral("settingsSectionTitle"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::WindowText, colors.text);
  title->setPalette(titlePalette);
  column->addWidget(title);
  auto* card = new QFrame(view);
  card->setObjectName(QStringLiteral("settingsSectionCard"));
  // The id selector limits the border and radius to the card; a bare rule would also apply to the
  // widgets inside it.
  card->setStyleSheet(QStringLiteral("#settingsSectionCard{background:%1;border:1px solid %2;border-radius:14px;}")
                          .arg(colors.surface.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
  auto* entries = new QVBoxLayout(card);
  // One pixel on each side keeps the rows, and their highlight, off the card's border line.
  entries->setContentsMargins(1, 1, 1, 1);
  entries->setSpacing(0);
  for (std::size_t i = 0; i < section.entries.size(); ++i) {
    // A divider goes before each entry but the first, so three entries get two lines.
    if (i > 0) {
      auto* divider = new QFrame(card);
      divider->setObjectName(QStringLiteral("settingsDivider"));
      divider->setFixedHeight(1);
      divider->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(colors.border.name(QColor::HexArgb)));
      entries->addWidget(divider);
    }
    entries->addWidget(new SettingsEntryRow(section.entries[i], card));
  }
  column->addWidget(card);
  return view;
}

SettingsIndexPage::SettingsIndexPage(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("settingsIndexPage"));
}

// The four text functions of Params are called unchecked and must be set, as an empty
// std::function throws. The actions may be empty: activate() tests them. The empty braces after
// each icon name are the unused iconView.
std::vector<SettingsIndexSection> SettingsIndexPage::sections() const {
  const QWidget* c = this;
  std::vector<SettingsIndexSection> sections;
  sections.push_back({text(c, "settings_section_planning_display"),
                      {{"map", {}, text(c, "text_map"), text(c, "mapset_subtitle"), params_.onMap, std::nullopt},
                       {"auto_awesome", {}, text(c, "eset_title"), text(c, "eset_desc"),
                        [](QWidget* context) { openSettingsPage(context, "EphemerisSettingsPage"); },
                        "settings.ephemeris"},
                       {"palette", {}, text(c, "settings_category_appearance"), text(c, "label_theme"),
                        [](QWidget* context) { openSettingsPage(context, "AppearancePage"); }, "settings.appearance"}}});
  sections.push_back(
      {text(c, "settings_section_equipment"),
       {{"photo_camera", {}, params_.cameraTitle(c), params_.cameraSubtitle(c), params_.onCamera, "settings.camera"},
        {"flight", {}, text(c, "vr_aerial_drone"), text(c, "vr_drone_settings_desc"), params_.onDrone, std::nullopt}}});
  sections.push_back({text(c, "settings_section_preferences"),
                      {{"notifications", {}, text(c, "nset_title"), text(c, "nset_subtitle"),
                        [](QWidget* context) { openSettingsPage(context, "NotificationSettingsPage"); }, std::nullopt},
                       {"straighten", {}, text(c, "settings_category_units"), text(c, "settings_coordinate_format"),
                        [](QWidget* context) { openSettingsPage(context, "root.units_formats"); }, "settings.units"},
                       {"language", {}, text(c, "settings_category_language"),
                        text(c, "settings_category_language_desc"),
                        [](QWidget* context) { openSettingsPage(context, "root.language_settings"); },
                        "settings.language"}}});
  // Built apart from the others because its length varies: one entry, or two when the caller gives
  // onAirplaneSources.
  SettingsIndexSection data{text(c, "settings_section_data_services"),
                       {{"key", {}, params_.credentialsTitle(c), params_.credentialsSubtitle(c), params_.onCredentials,
                         "settings.credentials"}}};
  if (params_.onAirplaneSources) {
    data.entries.push_back({"airplanemode_active", {}, text(c, "airplane_source_settings_title"),
                            text(c, "airplane_source_settings_subtitle"), params_.onAirplaneSources,
                            "settings.airplane_sources"});
  }
  sections.push_back(std::move(data));
  return sections;
}

// Later shows keep the widgets made by the first one.
void SettingsIndexPage::showEvent(QShowEvent* event) {
  if (!built_) build();
  QWidget::showEvent(event);
}

void SettingsIndexPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Before the first show there is nothing to replace: build() will read the texts in the language
  // valid then.
  if (event->type() == QEvent::LanguageChange && built_) build();
}

void SettingsIndexPage::build() {
  built_ = true;
  // Gone at once; deleted after the event that may have come from inside it.
  if (scaffold_ != nullptr) {
    scaffold_->hide();
    scaffold_->deleteLater();
  }
  auto* body = new QScrollArea;
  body->setFrameShape(QFrame::NoFrame);
  body->setWidgetResizable(true);
  auto* holder = new QWidget;
  auto* centre = new QHBoxLayout(holder);
  centre->setContentsMargins(18, 12, 18, 28);
  auto* column = new QWidget(holder);
  // Keeps lines readable in wide windows. With a holder of 1000 pixels the margins leave 964; the
  // column stops at 720 and the other 244 are split evenly beside it.
  column->setMaximumWidth(kPageWidth);
  auto* sectionsLayout = new QVBoxLayout(column);
  sectionsLayout->setContentsMargins(0, 0, 0, 0);
  sectionsLayout->setSpacing(0);
  for (const SettingsIndexSection& section : sections()) {
    if (QWidget* view = buildSettingsSectionView(section, column)) sectionsLayout->addWidget(view);
  }
  // Takes up the spare height, so that few sections stay at the top and are not spread out.
  sectionsLayout->addStretch(1);
  centre->addWidget(column, 1);
  body->setWidget(holder);
  scaffold_ = new common::ToolPageScaffold({.title = text(this, "action_settings"), .body = body}, this);
  // The first build creates the page's layout and later ones reuse it, since a widget holds only
  // one. The hidden old scaffold takes no space in it until it is deleted.
  auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
  if (layout == nullptr) {
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(scaffold_);
}

}  // namespace orvane::map
