/*
 * Edits a custom theme palette on a page of its own. working_ holds the palette being edited:
 * colour rows, the light switch, the seed sheet and file import all end in setWorking, which
 * stores the new palette and rebuilds the body from it. Nothing leaves the page until preview()
 * applies the palette, save() stores it or an export writes it. Sheets and file panels are awaited
 * in coroutines, which hold the page in a QPointer because it may be gone when they resume. busy_
 * takes the actions from the file buttons while a file action runs.
 */
#include "map/overlays/settings_and_about/ui/theme_editor_page.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/result_sheet.h"
#include "map/overlays/settings_and_about/ui/color_hex_label.h"
#include "map/overlays/settings_and_about/ui/color_swatch_painter.h"
#include "map/overlays/settings_and_about/ui/theme_file_buttons.h"
#include "map/overlays/settings_and_about/ui/theme_picker.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using common::ArgbColor;
using common::ThemePalette;
using common::ThemePreset;

// The order here is the order of the rows. Each slot gives the row's object name, its message key
// and the palette member it edits, so a new colour needs only a new line. accentSoft and
// accentBorder have no slot, as withSlotColor derives them from accent.
constexpr std::array<ThemeColorSlot, 9> kBaseSlots = {{
    {"background", "text_background", &ThemePalette::background},
    {"surface", "theme_editor_color_surface", &ThemePalette::surface},
    {"surfaceAlt", "theme_editor_color_surface_alt", &ThemePalette::surfaceAlt},
    {"border", "theme_editor_color_border", &ThemePalette::border},
    {"text", "theme_editor_color_text", &ThemePalette::text},
    {"dimText", "theme_editor_color_dim_text", &ThemePalette::dimText},
    {"accent", "theme_editor_color_accent", &ThemePalette::accent},
    {"accentInk", "theme_editor_color_accent_ink", &ThemePalette::accentInk},
    {"off", "theme_editor_color_off", &ThemePalette::off},
}};

constexpr std::array<ThemeColorSlot, 11> kSemanticSlots = {{
    {"sun", "body_sun", &ThemePalette::sun},
    {"moon", "body_moon", &ThemePalette::moon},
    {"milkyWayCore", "text_milky_way_core", &ThemePalette::milkyWayCore},
    {"milkyWay", "text_milky_way", &ThemePalette::milkyWay},
    {"satellite", "theme_editor_color_satellite", &ThemePalette::satellite},
    {"airplane", "text_airplane", &ThemePalette::airplane},
    {"rocket", "text_rocket", &ThemePalette::rocket},
    {"rocketSunlit", "theme_editor_color_rocket_sunlit", &ThemePalette::rocketSunlit},
    {"statusGood", "theme_editor_color_status_good", &ThemePalette::statusGood},
    {"statusCaution", "theme_editor_color_status_caution", &ThemePalette::statusCaution},
    {"statusBad", "theme_editor_color_status_bad", &ThemePalette::statusBad},
}};

// The seed sheet lists the themes in this order.
constexpr std::array kBuiltInThemes = {ThemePreset::auroraTeal, ThemePreset::goldenHour, ThemePreset::nebulaViolet,
                                       ThemePreset::nightVision, ThemePreset::deepSpace, ThemePreset::slate,
                                       ThemePreset::daylight, ThemePreset::paperWarm, ThemePreset::daybreak,
                                       ThemePreset::blossom};

// Alpha bytes for the two colours derived from the accent: 0x26 is 38 of 255, about 15 %, and 0x6B
// is 107 of 255, about 42 %.
constexpr std::uint32_t kAccentSoftAlpha = 0x26;
constexpr std::uint32_t kAccentBorderAlpha = 0x6B;
constexpr int kAppBarHeight = 56;
constexpr int kColorDialogWidth = 300;

// Gives #AARRGGBB, the form in which Qt style sheets read an alpha value.
QString hex(const QColor& color) { return color.name(QColor::HexArgb); }

// Replaces the top byte and keeps red, green and blue: 0xFF336699 with alpha 0x26 becomes
// 0x26336699. The alpha must fit in one byte, since higher bits are shifted out.
ArgbColor withAlphaByte(ArgbColor color, std::uint32_t alpha) {
  return ArgbColor{(color.value & 0x00FFFFFFu) | (alpha << 24)};
}

// Marks the page busy for as long as it lives, however the file action ends
// (an unforeseen failure goes on to the uncaught-error report, but the
// buttons come back).
class BusyScope {
 public:
  // The page must exist here, unlike in the destructor. In the two file actions the object lives
  // in the coroutine's frame, so the page stays busy across the co_await.
  BusyScope(QPointer<ThemeEditorPage> page, std::function<void(ThemeEditorPage*, bool)> setBusy)
      : page_(std::move(page)), setBusy_(std::move(setBusy)) {
    setBusy_(page_.data(), true);
  }
  ~BusyScope() {
    // The page may have been closed while the file panel was open; then there is nothing left to
    // unmark.
    if (page_) setBusy_(page_.data(), false);
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  QPointer<ThemeEditorPage> page_;
  std::function<void(ThemeEditorPage*, bool)> setBusy_;
};

// A text button of the app bar.
QPushButton* barButton(const QString& label, int weight, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setCursor(Qt::PointingHandCursor);
  button->setFlat(true);
  const auto& colors = platform::ui::Theme::of(parent).colors();
  button->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;padding:8px 12px;"
                                       "font-weight:%2;}")
                            .arg(hex(colors.accent))
                            .arg(weight));
  return button;
}

// Closes the sheet or dialog `view` stands in with `result`.
void closeRouteOf(QWidget* view, nlohmann::json result = nullptr) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

// One colour row: the swatch, the label and the hex text; a tap opens the
// colour dialog.
class ThemeColorRow : public QAbstractButton {
 public:
  ThemeColorRow(const ThemeColorSlot& slot, ArgbColor color, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QString::fromUtf8(slot.name));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto& colors = platform::ui::Theme::of(parent).colors();
    const QString label = common::viewMessage(parent, slot.labelKey);
    setAccessibleName(label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 6, 2, 6);
    row->setSpacing(12);
    // Slots are told apart by their member pointer. Only the swatch of the border colour gets a
    // visible outline, drawn in the current theme's border colour; the others get a transparent
    // one.
    const bool borderRow = slot.color == &ThemePalette::border;
    row->addWidget(new ColorSwatch(color, borderRow ? colors.border : QColor(Qt::transparent), this));
    auto* text = new QLabel(label, this);
    // Lets a press on the text reach the button underneath, so the label is part of the tap
    // target.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setFont(platform::ui::Theme::of(parent).font());
    text->setStyleSheet(QStringLiteral("color:%1;").arg(hex(colors.text)));
    row->addWidget(text, 1);
    row->addWidget(new ColorHexLabel(color, this));
  }
  QSize sizeHint() const override { return layout()->sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The children show the row's content; only the pressed state is drawn here, as a faint
    // rounded fill behind them.
    if (!isDown()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(platform::ui::Theme::of(this).colors().text, 0.08));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
  }
};

// The colour dialog's content: the slot's label, a hue-saturation-value
// picker with alpha, hex and RGB fields starting at `start`, and Cancel / OK.
QWidget* buildColorDialog(const QWidget* context, const QString& title, ArgbColor start) {
  const auto& theme = platform::ui::Theme::of(context);
  const auto& colors = theme.colors();
  // The view has no parent yet, so theme and texts are read from `context`, which already stands
  // in the page's tree.
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("themeColorDialog"));
  view->setAutoFillBackground(true);
  QPalette palette = view->palette();
  palette.setColor(QPalette::Window, colors.surface);
  view->setPalette(palette);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 20, 24, 12);
  column->setSpacing(14);
  auto* heading = new QLabel(title, view);
  heading->setObjectName(QStringLiteral("themeColorDialogTitle"));
  heading->setFont(theme.font(1.15));
  heading->setStyleSheet(QStringLiteral("color:%1;").arg(hex(colors.text)));
  column->addWidget(heading);
  auto* picker = new QColorDialog(common::toQColor(start), view);
  picker->setObjectName(QStringLiteral("themeColorPicker"));
  // A QColorDialog is a window by default, even with a parent; this flag makes it an ordinary
  // child that the column can lay out.
  picker->setWindowFlags(Qt::Widget);
  // Qt's own dialog is needed because a native one has no child widgets to hide below. Its buttons
  // are off since the view brings its own Cancel and OK.
  picker->setOptions(QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons | QColorDialog::ShowAlphaChannel);
  // Only the value area, the hue and alpha controls and the hex and RGB fields:
  // the colour wells, their captions and the screen-pick and custom-colour
  // buttons are left out.
  for (QWidget* part : picker->findChildren<QWidget*>()) {
    // The colour wells are classes private to Qt, so they can be recognised only by class name.
    // Their captions are found through the buddy each label points to.
    const bool well = QByteArray(part->metaObject()->className()).contains("Well");
    auto* caption = qobject_cast<QLabel*>(part);
    const bool wellCaption =
        caption != nullptr && caption->buddy() != nullptr &&
        QByteArray(caption->buddy()->metaObject()->className()).contains("Well");
    // The screen-pick and custom-colour buttons are QPushButtons. This view's Cancel and OK are
    // made later and are not children of the picker, so the loop does not touch them.
    if (well || wellCaption || qobject_cast<QPushButton*>(part) != nullptr) part->hide();
  }
  picker->setMinimumWidth(kColorDialogWidth);
  column->addWidget(picker);
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  auto* cancel = new QPushButton(common::viewMessage(context, "action_cancel"), view);
  cancel->setObjectName(QStringLiteral("themeColorCancel"));
  cancel->setFlat(true);
  cancel->setStyleSheet(
      QStringLiteral("QPushButton{color:%1;background:transparent;border:none;padding:8px 12px;}").arg(hex(colors.dimText)));
  QObject::connect(cancel, &QPushButton::clicked, view, [view] { closeRouteOf(view); });
  auto* ok = new QPushButton(common::viewMessage(context, "action_ok"), view);
  ok->setObjectName(QStringLiteral("themeColorOk"));
  ok->setFlat(true);
  ok->setStyleSheet(
      QStringLiteral("QPushButton{color:%1;background:transparent;border:none;padding:8px 12px;}").arg(hex(colors.accent)));
  QObject::connect(ok, &QPushButton::clicked, view, [view, picker] {
    // rgba() packs the colour as 0xAARRGGBB, so half-transparent red is 0x80FF0000. The cast to an
    // unsigned type matters: editColor accepts only an unsigned JSON number.
    closeRouteOf(view, static_cast<std::uint32_t>(picker->currentColor().rgba()));
  });
  actions->addWidget(cancel);
  actions->addWidget(ok);
  column->addLayout(actions);
  return view;
}

// A row of the seed sheet: a built-in theme's swatch and name.
class SeedRow : public QAbstractButton {
 public:
  // Reads theme and texts from `parent` during construction, so the parent must already stand in
  // the tree; openThemeSeedSheet moves the row to its sheet afterwards.
  SeedRow(ThemePreset preset, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QString::fromUtf8(common::themePresetName(preset).data(),
                                    static_cast<int>(common::themePresetName(preset).size())));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(16);
    auto* swatch = new ThemeSwatch(common::builtInPalette(preset), this);
    swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(swatch);
    auto* name = new QLabel(themeDisplayName(parent, preset), this);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    name->setFont(platform::ui::Theme::of(parent).font());
    name->setStyleSheet(QStringLiteral("color:%1;").arg(hex(platform::ui::Theme::of(parent).colors().text)));
    row->addWidget(name, 1);
  }
  QSize sizeHint() const override { return layout()->sizeHint(); }

 protected:
  // QAbstractButton leaves paintEvent pure virtual, so it must exist; the swatch and the name draw
  // themselves.
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace

std::span<const ThemeColorSlot> themeBaseColorSlots() { return kBaseSlots; }
std::span<const ThemeColorSlot> themeSemanticColorSlots() { return kSemanticSlots; }

// Works on a copy and returns it. A new accent also resets its two companions: 0xFF336699 gives
// accentSoft 0x26336699 and accentBorder 0x6B336699. The accent's own alpha is not carried over to
// them.
ThemePalette withSlotColor(ThemePalette palette, const ThemeColorSlot& slot, ArgbColor color) {
  palette.*slot.color = color;
  if (slot.color == &ThemePalette::accent) {
    palette.accentSoft = withAlphaByte(color, kAccentSoftAlpha);
    palette.accentBorder = withAlphaByte(color, kAccentBorderAlpha);
  }
  return palette;
}

// Continues from the saved custom palette if there is one, else from the palette in use, marked as
// custom so that it no longer counts as the built-in theme it came from.
ThemePalette themeEditorStartingPalette() {
  if (const auto& saved = common::customPalette()) return *saved;
  ThemePalette palette = common::currentPalette();
  palette.preset = ThemePreset::custom;
  return palette;
}

// The page is made without a parent and handed to its route. The push runs detached, so the caller
// does not wait for the editor to close.
void openThemeEditor(const QWidget* context, common::ThemeFileActions actions) {
  auto* page = new ThemeEditorPage(themeEditorStartingPalette(), std::move(actions));
  platform::runDetached(common::pushPage(
      context, std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "themeEditor"})));
}

ThemeEditorPage::ThemeEditorPage(const ThemePalette& startingPalette, common::ThemeFileActions actions,
                                 QWidget* parent)
    : QWidget(parent), working_(startingPalette), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("themeEditorPage"));
  // Whatever palette the caller passes, the edited one is always marked custom; setWorking keeps
  // the same rule.
  working_.preset = ThemePreset::custom;
}

void ThemeEditorPage::showEvent(QShowEvent* event) {
  // The texts come from the messages above the page: built once it hangs
  // under its route.
  if (!built_) build();
  QWidget::showEvent(event);
}

void ThemeEditorPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), platform::ui::Theme::of(this).colors().background);
}

// Runs once and makes the lasting frame: bar, scroll area and their layouts. The contents come
// from rebuildBar() and rebuildBody(), which can run again at will but need this frame.
void ThemeEditorPage::build() {
  built_ = true;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new QWidget(this);
  bar_->setObjectName(QStringLiteral("themeEditorBar"));
  bar_->setFixedHeight(kAppBarHeight);
  bar_->setAutoFillBackground(true);
  column->addWidget(bar_);
  // rebuildBar() casts the bar's layout to QHBoxLayout without a check, so it must be of this
  // type.
  new QHBoxLayout(bar_);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->viewport()->setAutoFillBackground(true);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("themeEditorContent"));
  body_ = new QVBoxLayout(content);
  body_->setContentsMargins(18, 0, 18, 32);
  body_->setSpacing(0);
  scroll_->setWidget(content);
  column->addWidget(scroll_, 1);
  rebuildBar();
  rebuildBody();
  // Registered after the first fill, when the widgets the callback touches exist. A palette change
  // alters the colours of the page itself, so bar, body and background are all renewed; working_
  // stays as it is.
  paletteListener_ = common::paletteRevision().addListener([this] {
    rebuildBar();
    rebuildBody();
    update();
  });
}

void ThemeEditorPage::rebuildBar() {
  const auto& colors = platform::ui::Theme::of(this).colors();
  QPalette palette = bar_->palette();
  palette.setColor(QPalette::Window, colors.surface);
  bar_->setPalette(palette);
  auto* row = static_cast<QHBoxLayout*>(bar_->layout());
  common::clearLayout(row);
  row->setContentsMargins(4, 0, 8, 0);
  row->setSpacing(4);
  // Only a page inside a route has something to go back to; without one the back button is left
  // out.
  if (platform::ui::Route* route = platform::ui::Route::of(this)) {
    row->addWidget(common::buildBackButton(route->navigator(), bar_));
  }
  auto* title = new QLabel(common::viewMessage(this, "theme_custom"), bar_);
  title->setObjectName(QStringLiteral("themeEditorTitle"));
  title->setFont(platform::ui::Theme::of(this).font(1.3, 600));
  title->setStyleSheet(QStringLiteral("color:%1;").arg(hex(colors.text)));
  row->addWidget(title, 1);
  QPushButton* previewButton = barButton(common::viewMessage(this, "theme_editor_preview"), 400, bar_);
  previewButton->setObjectName(QStringLiteral("themeEditorPreview"));
  connect(previewButton, &QPushButton::clicked, this, [this] { preview(); });
  row->addWidget(previewButton);
  QPushButton* saveButton = barButton(common::viewMessage(this, "action_save"), 700, bar_);
  saveButton->setObjectName(QStringLiteral("themeEditorSave"));
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  row->addWidget(saveButton);
}

// Remakes the whole body from working_ and busy_ instead of updating single rows, so each change
// of either has to come through setWorking() or setBusy() to be seen.
void ThemeEditorPage::rebuildBody() {
  QPalette background = scroll_->viewport()->palette();
  background.setColor(QPalette::Window, platform::ui::Theme::of(this).colors().background);
  scroll_->viewport()->setPalette(background);
  // Read before the rows are removed, since the shrinking content would pull the scroll bar back.
  const int scrolled = scroll_->verticalScrollBar()->value();
  common::clearLayout(body_);
  QWidget* content = scroll_->widget();
  body_->addSpacing(8);
  QPushButton* seed = themeOutlinedButton(common::viewMessage(this, "theme_editor_seed_button"), "palette", content);
  seed->setObjectName(QStringLiteral("themeEditorSeed"));
  // Narrows the button by replacing text in the style sheet that themeOutlinedButton made. This
  // depends on that exact padding text; if it differs, replace() changes nothing and the button
  // keeps its own padding.
  seed->setStyleSheet(seed->styleSheet().replace(QStringLiteral("padding:10px 20px"), QStringLiteral("padding:8px 16px")));
  connect(seed, &QPushButton::clicked, this, [this] { platform::runDetached(openThemeSeedSheet()); });
  body_->addWidget(seed);
  addSectionHeader("theme_editor_section_base_colors");
  addColorRows(kBaseSlots);
  body_->addWidget(lightModeRow());
  addSectionHeader("theme_editor_section_semantic_colors");
  addColorRows(kSemanticSlots);
  body_->addSpacing(24);
  // While a file action runs both functions stay empty, so no second export or import can start
  // from these buttons.
  std::function<void()> exportAction;
  std::function<void()> importAction;
  if (!busy_) {
    exportAction = [this] { platform::runDetached(exportThemeFile()); };
    importAction = [this] { platform::runDetached(importThemeFile()); };
  }
  body_->addWidget(new ThemeFileButtons(std::move(exportAction), std::move(importAction), content));
  body_->addStretch(1);
  // The content takes its new height first, because setValue limits the position to the bar's
  // current range. After an edit the user thus stays at the same row.
  content->adjustSize();
  scroll_->verticalScrollBar()->setValue(scrolled);
}

void ThemeEditorPage::addSectionHeader(const char* key) {
  const auto& theme = platform::ui::Theme::of(this);
  QWidget* content = scroll_->widget();
  body_->addSpacing(20);
  QFont font = theme.font(0.85, 600);
  // The spacing is absolute: 0.6 pixels are added after each letter, whatever the font size.
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  auto* header = new QLabel(common::viewMessage(this, key), content);
  // The message key also serves as object name, which tells the two headers apart.
  header->setObjectName(QString::fromUtf8(key));
  header->setFont(font);
  header->setStyleSheet(QStringLiteral("color:%1;").arg(hex(theme.colors().dimText)));
  body_->addWidget(header);
  body_->addSpacing(8);
}

void ThemeEditorPage::addColorRows(std::span<const ThemeColorSlot> colorSlots) {
  QWidget* content = scroll_->widget();
  for (const ThemeColorSlot& slot : colorSlots) {
    auto* row = new ThemeColorRow(slot, working_.*slot.color, content);
    // Captures the slot by reference, and editColor keeps using it after its sheet closes. This
    // holds because the slots passed in are elements of the constant arrays above, which live as
    // long as the program; a temporary list must not be passed.
    connect(row, &QAbstractButton::clicked, this, [this, &slot] { platform::runDetached(editColor(slot)); });
    body_->addWidget(row);
  }
}

QWidget* ThemeEditorPage::lightModeRow() {
  const auto& theme = platform::ui::Theme::of(this);
  auto* view = new QWidget(scroll_->widget());
  view->setObjectName(QStringLiteral("themeEditorLightMode"));
  auto* row = new QHBoxLayout(view);
  row->setContentsMargins(2, 6, 2, 6);
  auto* label = new QLabel(common::viewMessage(this, "theme_editor_light_mode"), view);
  label->setFont(theme.font());
  label->setStyleSheet(QStringLiteral("color:%1;").arg(hex(theme.colors().text)));
  row->addWidget(label, 1);
  auto* toggle = new common::CompactSwitch(working_.brightness == common::Brightness::light,
                                           [this](bool on) {
                                             // Changes the brightness mark alone and leaves the
                                             // colours as they are. setWorking() then rebuilds the
                                             // body, this switch included.
                                             ThemePalette next = working_;
                                             next.brightness = on ? common::Brightness::light : common::Brightness::dark;
                                             setWorking(next);
                                           },
                                           view);
  toggle->setObjectName(QStringLiteral("themeEditorLightSwitch"));
  row->addWidget(toggle);
  return view;
}

// The way in for edits to the palette. The mark is set again because seeds from builtInPalette()
// and imported files bring their own preset. Before build() only the value is stored, as there is
// no body to refresh.
void ThemeEditorPage::setWorking(const ThemePalette& palette) {
  working_ = palette;
  working_.preset = ThemePreset::custom;
  if (built_) rebuildBody();
}

// Called by BusyScope at the start and end of a file action; the rebuild is what takes the actions
// from the file buttons and gives them back.
void ThemeEditorPage::setBusy(bool busy) {
  busy_ = busy;
  if (built_) rebuildBody();
}

// Applies the working palette to the running app and selects the custom preset, but does not call
// saveCustomPalette and leaves the page open for more edits.
void ThemeEditorPage::preview() {
  common::applyThemePalette(working_);
  common::currentThemePreset().setValue(ThemePreset::custom);
}

// Stores first and closes after; if the page stands in no active route, the palette is still
// stored.
void ThemeEditorPage::save() {
  common::saveCustomPalette(working_);
  closeRouteOf(this);
}

QCoro::Task<> ThemeEditorPage::editColor(const ThemeColorSlot& slot) {
  QPointer<ThemeEditorPage> self(this);
  const QString title = common::viewMessage(this, slot.labelKey);
  // Title and start colour are copied before the sheet opens, so the dialog does not depend on
  // later changes to working_.
  const ArgbColor start = working_.*slot.color;
  const nlohmann::json chosen =
      co_await common::showAdaptiveSheet(this, [this, title, start] { return buildColorDialog(this, title, start); });
  // Cancel returns null, which is no unsigned number, so the palette stays untouched. The page is
  // checked first, as it may have been closed along with the sheet.
  if (!self || !chosen.is_number_unsigned()) co_return;
  // Applies the colour to working_ as it is now, not as it was when the dialog opened, so only
  // this slot changes, plus the derived pair for the accent.
  self->setWorking(withSlotColor(self->working_, slot, ArgbColor{chosen.get<std::uint32_t>()}));
}

QCoro::Task<> ThemeEditorPage::openThemeSeedSheet() {
  QPointer<ThemeEditorPage> self(this);
  const auto& theme = platform::ui::Theme::of(this);
  const QColor surface = theme.colors().surface;
  common::SheetBuilder builder = [this] {
    const auto& colors = platform::ui::Theme::of(this).colors();
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("themeSeedSheet"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(18, 12, 18, 28);
    column->setSpacing(0);
    auto* title = new QLabel(common::viewMessage(this, "theme_editor_seed_sheet_title"), view);
    title->setFont(platform::ui::Theme::of(this).font(1.15, 600));
    title->setStyleSheet(QStringLiteral("color:%1;").arg(hex(colors.text)));
    column->addWidget(title);
    column->addSpacing(12);
    QPointer<ThemeEditorPage> page(this);
    for (ThemePreset preset : kBuiltInThemes) {
      // Made under the page and then moved: the new sheet is not in the tree yet, so the row could
      // not find theme and texts through it.
      auto* row = new SeedRow(preset, this);
      row->setParent(view);
      // The sheet is the connection's context, so the handler ends with it, and the page is tested
      // separately. Picking a seed replaces every colour edited so far; closing the sheet without
      // picking changes nothing.
      connect(row, &QAbstractButton::clicked, view, [page, view, preset] {
        if (page) page->setWorking(common::builtInPalette(preset));
        closeRouteOf(view);
      });
      column->addWidget(row);
    }
    return view;
  };
  co_await common::showAppModalSheet(std::move(builder), this,
                                     {.background = surface, .scrollControlled = true});
}

QCoro::Task<> ThemeEditorPage::importThemeFile() {
  QPointer<ThemeEditorPage> self(this);
  // Declared outside the try block, so the page is still busy while a failure message is shown and
  // is released when the coroutine ends, also for errors not caught here.
  const BusyScope marking(self, [](ThemeEditorPage* page, bool on) { page->setBusy(on); });
  try {
    auto picking = actions_.pickThemeJsonFile(this);
    const std::optional<std::string> text = co_await picking;
    // No text means that no file was chosen, which ends the import without a message.
    if (text && self) {
      // The parser throws ThemeFormatError before setWorking() is reached, so a malformed file
      // leaves the working palette as it was. The imported colours are only shown in the editor
      // until the user previews or saves.
      self->setWorking(common::parsePaletteJson(*text, self->working_));
      common::showSnackMessage(self, common::viewMessage(self, "theme_editor_import_done"));
    }
  } catch (const common::ThemeFormatError& error) {
    platform::logLine(std::string("theme: import failed: ") + error.what());
    if (self) common::showSnackMessage(self, common::viewMessage(self, "theme_editor_import_failed"));
  } catch (const common::FilePanelError& error) {
    platform::logLine(std::string("theme: import failed: ") + error.what());
    if (self) common::showSnackMessage(self, common::viewMessage(self, "theme_editor_import_failed"));
  }
}

QCoro::Task<> ThemeEditorPage::exportThemeFile() {
  QPointer<ThemeEditorPage> self(this);
  const BusyScope marking(self, [](ThemeEditorPage* page, bool on) { page->setBusy(on); });
  try {
    // The JSON text is made before the wait, so the file holds the palette as it was at the click,
    // including edits that were not saved. Only a failure is reported to the user here.
    auto saving = actions_.saveThemeJsonFile(this, common::paletteToPrettyJson(working_));
    co_await saving;
  } catch (const common::FilePanelError& error) {
    platform::logLine(std::string("theme: export failed: ") + error.what());
    if (self) common::showSnackMessage(self, common::viewMessage(self, "theme_editor_export_failed"));
  }
}

}  // namespace orvane::map
