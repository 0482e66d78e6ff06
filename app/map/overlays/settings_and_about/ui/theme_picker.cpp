/*
 * Lists the themes as tappable rows, painted in the colours in use except for a swatch in each
 * theme's own colours. Tapping a built-in row only passes its preset to the shared theme state.
 * The picker listens to the current preset there and rebuilds the whole list when told of a
 * change, so the tick follows that state and not the tap. The last row opens the editor with the
 * picker's file actions.
 */
#include "map/overlays/settings_and_about/ui/theme_picker.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QLayoutItem>
#include <QPainter>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/custom_theme_option_row.h"
#include "map/overlays/settings_and_about/ui/theme_editor_page.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using common::ThemePreset;

// Sets the order of the rows. The custom preset is left out because rebuildRows() adds its row
// separately, at the end.
constexpr std::array kBuiltInThemes = {ThemePreset::auroraTeal, ThemePreset::goldenHour, ThemePreset::nebulaViolet,
                                       ThemePreset::nightVision, ThemePreset::deepSpace, ThemePreset::slate,
                                       ThemePreset::daylight, ThemePreset::paperWarm, ThemePreset::daybreak,
                                       ThemePreset::blossom};

// The two strings are message keys, which viewMessage() turns into text for a given widget.
struct ThemeTexts {
  ThemePreset preset;
  const char* name;
  const char* description;
};
// Ten built-in presets plus custom, so the lookup works for the custom theme too. A new preset
// needs an entry here as well as in kBuiltInThemes.
constexpr std::array<ThemeTexts, 11> kThemeTexts = {{
    {ThemePreset::auroraTeal, "theme_aurora_teal", "theme_aurora_teal_description"},
    {ThemePreset::goldenHour, "theme_golden_hour", "theme_golden_hour_description"},
    {ThemePreset::nebulaViolet, "theme_nebula_violet", "theme_nebula_violet_description"},
    {ThemePreset::nightVision, "theme_night_vision", "theme_night_vision_description"},
    {ThemePreset::deepSpace, "theme_deep_space", "theme_deep_space_description"},
    {ThemePreset::slate, "theme_slate", "theme_slate_description"},
    {ThemePreset::daylight, "theme_daylight", "theme_daylight_description"},
    {ThemePreset::paperWarm, "theme_paper_warm", "theme_paper_warm_description"},
    {ThemePreset::daybreak, "theme_daybreak", "theme_daybreak_description"},
    {ThemePreset::blossom, "theme_blossom", "theme_blossom_description"},
    {ThemePreset::custom, "theme_custom", "theme_custom_description"},
}};

// A preset without an entry gets the first one, the Aurora Teal texts, so callers need no null
// check. The returned reference points into a static table and stays valid.
const ThemeTexts& textsOf(ThemePreset preset) {
  for (const ThemeTexts& texts : kThemeTexts) {
    if (texts.preset == preset) return texts;
  }
  return kThemeTexts.front();
}

constexpr int kPadLeft = 18;
constexpr int kPadTop = 12;
constexpr int kPadRight = 14;
constexpr int kPadBottom = 12;
constexpr int kSwatchGap = 14;
constexpr int kTickGap = 8;
constexpr int kTitleGap = 3;
constexpr double kSwatchRadius = 12.0;
// A diameter: paint() halves it to get radii of 10.
constexpr double kDisc = 20.0;
constexpr int kHeaderGap = 24;

// takeAt() hands over the item, which is deleted at once, but the widget must wait for
// deleteLater(). A rebuild can start inside the click handler of one of these rows, and deleting
// that row immediately would destroy the sender while it is still emitting.
void clearLayout(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

}  // namespace

QString themeDisplayName(const QWidget* context, ThemePreset preset) {
  return common::viewMessage(context, textsOf(preset).name);
}

QString themeDescription(const QWidget* context, ThemePreset preset) {
  return common::viewMessage(context, textsOf(preset).description);
}

ThemeSwatch::ThemeSwatch(const common::ThemePalette& palette, QWidget* parent) : QWidget(parent), palette_(palette) {
  setFixedSize(kSize, kSize);
}

// Static so that ThemeOptionRow can draw the same swatch inside its own painting without a child
// widget. The save and restore pair keeps the pen, brush and render hint from leaking into the
// caller's painter.
void ThemeSwatch::paint(QPainter& painter, const QRectF& box, const common::ThemePalette& palette) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(common::toQColor(palette.border), 1.0));
  painter.setBrush(common::toQColor(palette.background));
  // A 1 px pen is centred on its path, so the half-pixel inset keeps the outline inside the box:
  // for a box from 0 to 40 the path runs from 0.5 to 39.5 and the stroke covers exactly 0 to 40.
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kSwatchRadius, kSwatchRadius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(common::toQColor(palette.accent));
  painter.drawEllipse(box.center(), kDisc / 2.0, kDisc / 2.0);
  painter.restore();
}

void ThemeSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, QRectF(rect()), palette_);
}

ThemeOptionRow::ThemeOptionRow(const common::ThemePalette& palette, QString name, QString description, bool selected,
                               std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      palette_(palette),
      name_(std::move(name)),
      description_(std::move(description)),
      selected_(selected),
      ink_({std::chrono::milliseconds(200), platform::ui::curves::linear}) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  // Reads the member, because the parameter has already been moved from.
  setAccessibleName(name_);
  if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
  // Pressing runs the ink towards full over 200 ms and releasing runs it back. Each animation step
  // asks for a repaint, where paintEvent() turns the value into a tint.
  connect(this, &QAbstractButton::pressed, this, [this] { ink_.forward(); });
  connect(this, &QAbstractButton::released, this, [this] { ink_.reverse(); });
  inkListener_ = ink_.addListener([this] { update(); });
  platform::ui::Theme::repaintOnChange(this);
}

// The fixed vertical policy makes this height binding. It is the taller of the text block and the
// swatch, rounded up, plus 24 of padding: texts of 51.3 that exceed the swatch give 52 + 24 = 76.
// The 160 is the width suggested for the texts. Fonts and gaps must match those in paintEvent().
QSize ThemeOptionRow::sizeHint() const {
  const auto& theme = platform::ui::Theme::of(this);
  const double texts = QFontMetricsF(theme.font(1.15, 600)).height() + kTitleGap +
                       QFontMetricsF(theme.font(0.85)).height();
  const int content = static_cast<int>(std::ceil(std::max<double>(texts, kSwatch)));
  return QSize(kPadLeft + kSwatch + kSwatchGap + 160 + kTickGap + kTick + kPadRight, kPadTop + content + kPadBottom);
}

void ThemeOptionRow::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (ink_.value() > 0.0) {
    QColor ink = colors.text;
    // At most 8 % of the text colour, so halfway through the animation the alpha is 0.04.
    ink.setAlphaF(0.08 * ink_.value());
    painter.fillRect(rect(), ink);
  }
  const QRectF content = QRectF(rect()).adjusted(kPadLeft, kPadTop, -kPadRight, -kPadBottom);

  // The swatch in the theme's own colours.
  const QRectF swatch(content.left(), content.center().y() - kSwatch / 2.0, kSwatch, kSwatch);
  ThemeSwatch::paint(painter, swatch, palette_);

  const QRectF tick(content.right() - kTick, content.center().y() - kTick / 2.0, kTick, kTick);
  const double textLeft = swatch.right() + kSwatchGap;
  // The swatch is pinned to the left and the tick to the right; the texts get what remains and are
  // elided to fit.
  const double textWidth = tick.left() - kTickGap - textLeft;
  const QFont titleFont = theme.font(1.15, 600);
  const QFont captionFont = theme.font(0.85);
  const double titleHeight = QFontMetricsF(titleFont).height();
  const double captionHeight = QFontMetricsF(captionFont).height();
  // Centres title, gap and caption as one block. With heights 20 and 15 and a centre at 35, the
  // block is 38 high and starts at 16; the caption then runs from 39 to 54.
  const double top = content.center().y() - (titleHeight + kTitleGap + captionHeight) / 2.0;
  // The font must be set before drawing, since the eliding measures with the painter's current
  // metrics.
  painter.setFont(titleFont);
  painter.setPen(colors.text);
  painter.drawText(QRectF(textLeft, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(name_, Qt::ElideRight, static_cast<int>(textWidth)));
  painter.setFont(captionFont);
  painter.setPen(colors.dimText);
  painter.drawText(QRectF(textLeft, top + titleHeight + kTitleGap, textWidth, captionHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(description_, Qt::ElideRight, static_cast<int>(textWidth)));

  platform::ui::paintMaterialIcon(painter, tick, selected_ ? "check_circle" : "radio_button_unchecked",
                                  selected_ ? colors.accent : colors.dimText, kTick);
}

ThemePicker::ThemePicker(std::vector<QWidget*> headerViews, common::ThemeFileActions fileActions, QWidget* parent)
    : QScrollArea(parent), fileActions_(std::move(fileActions)) {
  setObjectName(QStringLiteral("themePicker"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("themePickerContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(18, 14, 18, 28);
  column->setSpacing(0);
  // Under this view before the headers move in: they read the messages above.
  setWidget(content);
  // Adding a header to the layout reparents it to the content widget, which then owns it.
  for (QWidget* header : headerViews) column->addWidget(header);
  column->addSpacing(kHeaderGap);

  auto* box = new QFrame(content);
  box->setObjectName(QStringLiteral("themePickerBox"));
  box_ = new QVBoxLayout(box);
  // Keeps the rows off the box's 1 px border.
  box_->setContentsMargins(1, 1, 1, 1);
  box_->setSpacing(0);
  column->addWidget(box);
  column->addStretch(1);

  // Needs box_ in place. The first fill is done here, and the listener handles later changes of
  // preset.
  rebuildRows();
  themeListener_ = common::currentThemePreset().addListener([this] { rebuildRows(); });
  const auto styleBox = [box] {
    const auto& colors = platform::ui::Theme::of(box).colors();
    // The object name selector limits the background and border to the box itself; without it the
    // rows inside would inherit the rule.
    box->setStyleSheet(QStringLiteral("#themePickerBox{background:%1;border:1px solid %2;border-radius:18px;}")
                           .arg(colors.surface.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
  };
  styleBox();
  platform::ui::Theme::repaintOnChange(box, styleBox);
}

// Replaces every row instead of moving the tick. rows_ holds plain pointers, so it is emptied
// along with the layout, before the old widgets are destroyed.
void ThemePicker::rebuildRows() {
  clearLayout(box_);
  rows_.clear();
  const ThemePreset current = common::currentThemePreset().value();
  QWidget* box = box_->parentWidget();
  for (ThemePreset preset : kBuiltInThemes) {
    auto* row = new ThemeOptionRow(common::builtInPalette(preset), themeDisplayName(this, preset),
                                   themeDescription(this, preset), preset == current,
                                   [preset] { common::selectThemePreset(preset); }, box);
    // Passes the length explicitly, so the name need not end in a null character.
    row->setObjectName(QString::fromUtf8(common::themePresetName(preset).data(),
                                         static_cast<int>(common::themePresetName(preset).size())));
    rows_.push_back(row);
    box_->addWidget(row);
  }
  // The editor reaches back only through the current theme: a preview or a
  // save moves the tick here.
  customRow_ = new common::CustomThemeOptionRow(
      current == ThemePreset::custom, [this] { openThemeEditor(this, fileActions_); }, box);
  customRow_->setObjectName(QStringLiteral("custom"));
  // Not put in rows_, which therefore holds just the built-in rows in display order.
  box_->addWidget(customRow_);
}

}  // namespace orvane::map
