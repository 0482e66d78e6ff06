/*
 * Shows the glass switch and the transparency slider on a sample panel, and rebuilds its rows when
 * the shared settings, the theme, the language or the parent changes. Slider moves go through
 * setGlassChromeOpacity into the settings, whose listener leads back to rebuild(). During a drag
 * that path refreshes just the percentage text, because replacing the slider would break off the
 * drag. The controls speak of transparency while the settings hold opacity, so 28 on the slider is
 * 0.72 in the settings.
 */
#include "map/overlays/settings_and_about/ui/glass_appearance_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/settings/glass_chrome_settings.h"
#include "common/widgets/controls/glass_chrome_panel.h"
#include "common/widgets/device/device_panels.h"
#include "map/overlays/settings_and_about/glass_chrome_opacity.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

constexpr int kMinTransparency = 5;
constexpr int kMaxTransparency = 65;
constexpr double kPreviewBlend = 0.55;

// Mixes channel by channel and returns an opaque colour: t = 0 gives `from`, t = 1 gives `to`, and
// a channel going from 0.2 to 0.8 at 0.55 becomes 0.53.
QColor blend(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                          from.blueF() + (to.blueF() - from.blueF()) * t, 1.0);
}

// Takes the locale from the view's format context, so the percent sign is placed as the interface
// language expects.
QString percentText(const QWidget* view, int percent) {
  return QString::fromStdString(glassPercentText(common::formatContextOf(view).localeName, percent));
}

// The coloured ground under the glass sample: surface blended 55 % toward the
// accent, toward a second palette colour, and toward the accent again.
class GlassTransparencyPreview : public QWidget {
 public:
  explicit GlassTransparencyPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("glass-transparency-preview"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, blend(colors.surface, colors.accent, kPreviewBlend));
    gradient.setColorAt(0.5, blend(colors.surface, colors.statusCaution, kPreviewBlend));
    gradient.setColorAt(1, blend(colors.surface, colors.accent, kPreviewBlend));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(clip, gradient);
  }
};

// A small circle in the card colour with a landscape symbol; takes no input.
class GlassPreviewButton : public QLabel {
 public:
  explicit GlassPreviewButton(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("glass-preview-button"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The 16 px corner radius in the style sheet is half this size, which makes the circle; change
    // both together.
    setFixedSize(32, 32);
    setAlignment(Qt::AlignCenter);
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
    setFont(platform::ui::materialIconFont(18));
    setText(platform::ui::materialIcon("landscape"));
    setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border-radius:16px;}")
                      .arg(colors.text.name(QColor::HexArgb), colors.surface.name(QColor::HexArgb)));
  }
};

// Empties a layout, nested ones included. Widgets go through deleteLater() because a rebuild can
// be running inside a signal of the very slider being removed. Nested layouts are cleared before
// `delete item`, which then frees the layout itself, since a layout is its own item.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    if (QLayout* child = item->layout()) clearLayout(child);
    delete item;
  }
}

}  // namespace

// Works in whole transparency points from 5 to 65. The enabled state and the opacity are taken at
// construction; the card makes a new slider when they change outside a drag.
GlassTransparencySlider::GlassTransparencySlider(bool enabled, double opacity, QWidget* parent) : QWidget(parent) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(10);
  // The end labels are dimmed by hand because only the slider itself is disabled below.
  const QColor labelColour = enabled ? colors.text : colors.dimText;
  const auto endLabel = [&](int percent, const char* name) {
    auto* label = new QLabel(percentText(parent, percent), this);
    label->setObjectName(QString::fromLatin1(name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, labelColour);
    label->setPalette(palette);
    return label;
  };
  low_ = endLabel(kMinTransparency, "glassTransparencyLow");
  high_ = endLabel(kMaxTransparency, "glassTransparencyHigh");
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("glassTransparencySlider"));
  slider_->setRange(kMinTransparency, kMaxTransparency);
  slider_->setSingleStep(1);
  // Page keys and clicks in the groove also move by a single point, as the arrow keys do.
  slider_->setPageStep(1);
  // Set before valueChanged is connected, so creating the slider never writes a setting.
  slider_->setValue(glassTransparencyPercent(opacity));
  slider_->setEnabled(enabled);
  slider_->setAccessibleName(percentText(parent, slider_->value()));
  row->addWidget(low_);
  row->addWidget(slider_, 1);
  row->addWidget(high_);
  row->addWidget(new GlassPreviewButton(this));
  connect(slider_, &QSlider::valueChanged, this, [this](int value) {
    slider_->setAccessibleName(percentText(this, value));
    // While dragging only the memory follows; the release stores the value.
    if (slider_->isSliderDown()) {
      platform::runDetached(setGlassChromeOpacity(1.0 - value / 100.0, false));
    } else {
      // Keyboard and wheel steps arrive with the handle not held down and have no release to wait
      // for, so they are stored at once.
      platform::runDetached(setGlassChromeOpacity(1.0 - value / 100.0));
    }
  });
  // The moves of a drag were kept in memory only, so this is where its final value reaches the
  // preferences. The opacity is normally unchanged by then, and an unchanged value does not notify
  // the listeners.
  connect(slider_, &QSlider::sliderReleased, this,
          [this] { platform::runDetached(setGlassChromeOpacity(1.0 - slider_->value() / 100.0)); });
}

// The column layout has to be installed before the first rebuild(), which casts layout() to
// QVBoxLayout and fills it. The listeners capture the card, and their handles are kept in members.
GlassAppearanceCard::GlassAppearanceCard(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("glassAppearanceCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 14);
  column->setSpacing(10);
  settingsListener_ = common::GlassChromeSettings::instance().addListener([this] { rebuild(); });
  themeListener_ = platform::ui::Theme::of(this).addListener([this] { rebuild(); });
  rebuild();
}

void GlassAppearanceCard::changeEvent(QEvent* event) {
  // A new parent can bring another theme and locale context, since both are looked up from the
  // widget. Other types must stay out of this test: rebuild() sets the style sheet, which itself
  // sends a StyleChange event here.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) rebuild();
  QFrame::changeEvent(event);
}

void GlassAppearanceCard::rebuild() {
  const common::GlassChromeSettings& settings = common::GlassChromeSettings::instance();
  // A slider being dragged keeps its widget: only the texts follow.
  if (slider_ && slider_->slider()->isSliderDown()) {
    if (current_) current_->setText(percentText(this, glassTransparencyPercent(settings.opacity())));
    return;
  }
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // The selector names the card's object, so the border and background do not spread to the labels
  // inside it.
  setStyleSheet(QStringLiteral("#glassAppearanceCard{background:%1;border:1px solid %2;border-radius:14px;}")
                    .arg(colors.surface.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
  auto* column = static_cast<QVBoxLayout*>(layout());
  // After this, switch_, current_ and slider_ may still point to widgets awaiting deletion, so
  // they must not be used until they are assigned again below.
  clearLayout(column);
  const bool enabled = settings.enabled();

  auto* enabledRow = new QHBoxLayout();
  auto* enabledTitle = new QLabel(common::viewMessage(this, "appearance_glass_enabled"), this);
  // The callback captures nothing and writes straight to the shared settings, so it does not
  // depend on the card.
  switch_ = new common::CompactSwitch(enabled, [](bool on) { common::GlassChromeSettings::instance().setEnabled(on); },
                                      this);
  switch_->setObjectName(QStringLiteral("glassEnabledSwitch"));
  enabledRow->addWidget(enabledTitle, 1);
  enabledRow->addWidget(switch_);
  column->addLayout(enabledRow);

  auto* transparencyRow = new QHBoxLayout();
  auto* transparencyTitle = new QLabel(common::viewMessage(this, "appearance_glass_transparency"), this);
  current_ = new QLabel(percentText(this, glassTransparencyPercent(settings.opacity())), this);
  current_->setObjectName(QStringLiteral("glass-current-transparency"));
  transparencyRow->addWidget(transparencyTitle, 1);
  transparencyRow->addWidget(current_);
  column->addLayout(transparencyRow);

  auto* preview = new GlassTransparencyPreview(this);
  preview->setMinimumHeight(64);
  auto* previewLayout = new QVBoxLayout(preview);
  previewLayout->setContentsMargins(10, 10, 10, 10);
  common::BoxDecoration sampleLook;
  sampleLook.color = colors.surface;
  sampleLook.borderColor = colors.border;
  sampleLook.borderWidth = 1;
  sampleLook.radii = platform::ui::CornerRadii::all(12);
  // The slider sits inside a real glass panel laid over the coloured preview, so the effect of a
  // move can be seen right behind the control.
  auto* sample = new common::GlassChromePanel(sampleLook, preview);
  // With glass switched off the slider is disabled but still shows the kept opacity.
  slider_ = new GlassTransparencySlider(enabled, settings.opacity(), sample);
  sample->setChild(slider_);
  previewLayout->addWidget(sample);
  column->addWidget(preview);
}

}  // namespace orvane::map
