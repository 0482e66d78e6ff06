/*
 * Draws the small parts that tools put in their header, and the switch card for the eclipse path.
 * EphemerisHeaderChip sets an icon box beside one or two labels, and HeaderDot paints itself from
 * a single colour. The eclipse path has one shared state, the eclipsePathLayerEnabled notifier: a
 * click on the card goes through setEclipsePathShown(), which sets the notifier and then stores
 * the preference. The card also listens to that notifier, so a change made elsewhere reaches its
 * check box.
 */
#include "planning/ephemeris/ui/ephemeris_header_chip.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The size is set in pixels over the application theme's font, so the chip's 15 and 11 px do not
// depend on that font's own size. The weight is cast unchecked and must be a valid QFont weight,
// as 400 and 700 are.
QFont pixels(int size, int weight) {
  QFont font = platform::ui::Theme::application().font();
  font.setPixelSize(size);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

}  // namespace

EphemerisHeaderChip::EphemerisHeaderChip(QWidget* icon, QString title, std::optional<QString> subtitle,
                                         std::optional<int> subtitleMaxLines, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ephemerisHeaderChip"));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* box = new QWidget(this);
  box->setFixedSize(22, 22);
  // Without an icon the empty box still takes its 22 pixels, so the title starts at x = 30 (22 + 8
  // of spacing) either way.
  if (icon != nullptr) {
    icon->setParent(box);
    auto* centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(icon, 0, Qt::AlignCenter);
  }
  row->addWidget(box, 0, Qt::AlignVCenter);
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  title_ = new QLabel(title, this);
  title_->setFont(pixels(15, 700));
  QPalette titlePalette = title_->palette();
  titlePalette.setColor(QPalette::WindowText, colors.text);
  title_->setPalette(titlePalette);
  column->addWidget(title_);
  if (subtitle) {
    subtitle_ = new QLabel(*subtitle, this);
    subtitle_->setFont(pixels(11, 400));
    QPalette palette = subtitle_->palette();
    palette.setColor(QPalette::WindowText, colors.dimText);
    subtitle_->setPalette(palette);
    // A missing limit counts as 2 for this test only, so such text wraps freely; a limit of 1
    // turns wrapping off.
    subtitle_->setWordWrap(subtitleMaxLines.value_or(2) != 1);
    // The limit works by height: 2 lines at a line spacing of 14 give a label of at most 28 px.
    if (subtitleMaxLines) subtitle_->setMaximumHeight(*subtitleMaxLines * subtitle_->fontMetrics().lineSpacing());
    column->addWidget(subtitle_);
  }
  row->addLayout(column);
}

QString EphemerisHeaderChip::title() const { return title_->text(); }

// Tells a chip built without a subtitle (nullopt) from one whose subtitle is an empty string.
std::optional<QString> EphemerisHeaderChip::subtitle() const {
  if (subtitle_ == nullptr) return std::nullopt;
  return subtitle_->text();
}

HeaderDot::HeaderDot(QColor color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {
  setFixedSize(18, 18);
}

void HeaderDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  painter.setPen(QPen(platform::ui::withAlpha(color_, 0.75), 1));
  painter.setBrush(platform::ui::withAlpha(color_, 0.18));
  // A radius of 8.5 plus half of the 1 px pen makes 9, which just fills the 18 px square without
  // clipping the ring.
  painter.drawEllipse(centre, 8.5, 8.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color_);
  painter.drawEllipse(centre, 4.5, 4.5);
}

void setEclipsePathShown(bool shown) {
  planning::EclipseOverlayInputs::instance().eclipsePathLayerEnabled.setValue(shown);
  platform::Preferences::instance().setBool(planning::kEclipsePathLayerPreference, shown);
}

EclipsePathToggle::EclipsePathToggle(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eclipsePathToggle"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 6, 8, 6);
  auto* title = new QLabel(this);
  // A failed lookup is logged and the key itself becomes the title, so the card is still built.
  try {
    title->setText(QString::fromStdString(common::appMessagesOf(parent)->message("dn_eclipse_path_title")));
  } catch (const std::exception& error) {
    platform::logLine(std::string("eclipse path switch: no title: ") + error.what());
    title->setText(QStringLiteral("dn_eclipse_path_title"));
  }
  title->setFont(platform::ui::Theme::of(this).font(1.0, 600));
  row->addWidget(title, 1);
  auto* toggle = new QCheckBox(this);
  toggle->setObjectName(QStringLiteral("eclipsePathSwitch"));
  switch_ = toggle;
  row->addWidget(toggle);
  platform::ValueNotifier<bool>& shown = planning::EclipseOverlayInputs::instance().eclipsePathLayerEnabled;
  // Set before toggled is connected, so the starting value is not written back to the preference.
  toggle->setChecked(shown.value());
  listening_ = shown.addListener([this, &shown] {
    // With signals blocked, a change that comes from the notifier does not go out again through
    // toggled and setEclipsePathShown().
    QSignalBlocker block(switch_);
    switch_->setChecked(shown.value());
  });
  QObject::connect(toggle, &QCheckBox::toggled, this, [](bool on) { setEclipsePathShown(on); });
}

void EclipsePathToggle::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  // The half pixel inset keeps the 1 px border wholly inside the widget.
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(card, platform::ui::withAlpha(colors.surfaceAlt, 0.72));
  painter.setPen(QPen(colors.border, 1));
  painter.drawPath(card);
}

}  // namespace orvane::planning
