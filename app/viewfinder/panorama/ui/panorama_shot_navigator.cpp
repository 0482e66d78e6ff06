/*
 * Lets the user step through the rows and photos of a planned panorama with two sliders under a
 * title that describes the selection. The navigator holds the owner's config, and refresh()
 * derives everything shown from its inputs: slider ranges, values, labels, colours and the title.
 * A slider move travels from StepSlider::moveTo through the callback installed by refresh() to the
 * owner, who is expected to answer with a new config. Setting a slider's config reports nothing
 * back, so a refresh cannot start a loop.
 */
#include "viewfinder/panorama/ui/panorama_shot_navigator.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/l10n/texts_reader.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/text_scale.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

// The empty space at each end of the track. positionX and moveTo both count from it, so a press
// lands on the stop that is drawn there.
constexpr double kTrackInset = 24;
constexpr double kSlotWidth = 40;
constexpr double kTrackHeight = 32;
constexpr double kThumbRadius = 8;

// The message of `key` for `view`, or the key while no messages stand above it.
std::string message(const QWidget* view, std::string_view key, const common::MessageArguments& arguments = {}) {
  if (common::LocalizationScope::nearest(view) == nullptr) return std::string(key);
  return common::viewMessage(view, key, arguments).toStdString();
}

QFont scaledFont(const QWidget* view, double factor, int weight) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(view);
  QFont font = theme.font(1.0, weight);
  // Rounded to whole pixels and at least 1, because Qt accepts only pixel sizes above zero. A base
  // size of 14 with factor 0.6 and text scale 1 gives 8.4, so 8.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(theme.baseFontSize() * factor * common::textScaleOf(view)))));
  return font;
}

}  // namespace

StepSlider::StepSlider(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("stepSlider"));
  platform::ui::Theme::repaintOnChange(this);
}

void StepSlider::setConfig(Config config) {
  config_ = std::move(config);
  updateGeometry();
  update();
}

// The count is the number of divisions, so there is one stop more than that. At a width of 248
// with a count of 4 the stops are 50 apart: 24, 74, 124, 174 and 224. A count of 0 is treated as
// 1, which avoids dividing by zero.
double StepSlider::positionX(int j) const {
  const int count = std::max(1, config_.count);
  return kTrackInset + j * (width() - 2 * kTrackInset) / count;
}

std::vector<StepSliderTick> StepSlider::ticks() const {
  // The count and value are limited in the same way as in paintEvent, so the highlighted label
  // matches the thumb even when the config's value is out of range.
  return stepSliderTicks(std::max(1, config_.count), std::clamp(config_.value, 0, std::max(1, config_.count)),
                         isSliderEnabled(), width());
}

double StepSlider::tickStripHeight() const {
  // A font sized in points reports a pixel size of -1; 10 stands in for it. A tick font of 8
  // pixels gives a strip 12 high.
  const double size = config_.tickFont.pixelSize() > 0 ? config_.tickFont.pixelSize() : 10.0;
  return size * 1.5;
}

// The track with the label strip under it, for example 32 + 12 = 44 for an 8 pixel tick font. The
// height follows the font, which is why setConfig calls updateGeometry.
QSize StepSlider::sizeHint() const { return {200, static_cast<int>(std::ceil(kTrackHeight + tickStripHeight()))}; }
QSize StepSlider::minimumSizeHint() const { return {96, sizeHint().height()}; }

void StepSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Applies to everything drawn after it, so a disabled slider fades as a whole, labels included.
  painter.setOpacity(isSliderEnabled() ? 1.0 : 0.4);
  const auto& colors = platform::ui::Theme::of(this).colors();
  const int count = std::max(1, config_.count);
  const int value = std::clamp(config_.value, 0, count);
  const double y = kTrackHeight / 2;
  // Track with a dot per division, the part up to the value in the accent.
  painter.setPen(QPen(colors.off, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(kTrackInset, y), QPointF(width() - kTrackInset, y));
  painter.setPen(QPen(colors.accent, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(kTrackInset, y), QPointF(positionX(value), y));
  painter.setPen(Qt::NoPen);
  for (int j = 0; j <= count; ++j) {
    painter.setBrush(j <= value ? colors.accentInk : colors.dimText);
    painter.drawEllipse(QPointF(positionX(j), y), 1.2, 1.2);
  }
  // Drawn after the dots, so that the thumb covers the one at its own stop.
  painter.setBrush(colors.accent);
  painter.drawEllipse(QPointF(positionX(value), y), kThumbRadius, kThumbRadius);
  // Tick labels, each centred in its 40-wide slot.
  for (const StepSliderTick& tick : ticks()) {
    QFont font = config_.tickFont;
    if (tick.current) font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(tick.current ? colors.accent : colors.dimText);
    const QString label = config_.labelFor ? config_.labelFor(tick.position) : QString::number(tick.position);
    painter.drawText(QRectF(tick.slotLeft, kTrackHeight, kSlotWidth, tickStripHeight()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, label);
  }
}

void StepSlider::mousePressEvent(QMouseEvent* event) {
  // An event that is not for the slider goes to the base class, which ignores it so that the
  // parent can have it.
  if (!isSliderEnabled() || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  moveTo(event->position().x());
}

void StepSlider::mouseMoveEvent(QMouseEvent* event) {
  // Move events name no single button, so the held ones are checked here, unlike for a press.
  if (!isSliderEnabled() || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  moveTo(event->position().x());
}

void StepSlider::moveTo(double x) {
  const int count = std::max(1, config_.count);
  // At least 1, so a widget narrower than its two insets neither divides by zero nor runs
  // backwards.
  const double span = std::max(1.0, width() - 2 * kTrackInset);
  // Goes to the nearest stop. At a width of 248 and a count of 4, x 110 gives 86 / 200 * 4 = 1.72,
  // so stop 2; x 300 gives 6 after rounding and is held at 4.
  const int position = std::clamp(static_cast<int>(std::lround((x - kTrackInset) / span * count)), 0, count);
  // Only a change of the rounded position is reported.
  if (position == config_.value || !config_.onChanged) return;
  // Stored at once, before the owner answers, so that the thumb follows the pointer and further
  // moves within the same step are not reported again.
  config_.value = position;
  update();
  // A copy: the owner may answer with a new config, which replaces this one.
  const auto onChanged = config_.onChanged;
  onChanged(position);
}

NavigatorTitle::NavigatorTitle(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("navigatorTitle")); }

void NavigatorTitle::setTexts(QString title, std::optional<QString> subtitle, QFont font, QColor colour) {
  title_ = std::move(title);
  subtitle_ = std::move(subtitle);
  font_ = std::move(font);
  colour_ = colour;
  updateGeometry();
  update();
}

QString NavigatorTitle::shownText() const {
  if (!subtitle_) return title_;
  const QString oneLine = title_ + QStringLiteral(" · ") + *subtitle_;
  // The text stays on one line as long as it fits the current width; otherwise it breaks after the
  // dot. The result can change with each resize, so it is worked out at paint time and not stored.
  if (QFontMetricsF(font_).horizontalAdvance(oneLine) <= width()) return oneLine;
  return title_ + QStringLiteral(" ·\n") + *subtitle_;
}

QSize NavigatorTitle::sizeHint() const {
  // Two one-line heights at line height 1.3.
  return {100, static_cast<int>(std::ceil(2 * 1.3 * QFontMetricsF(font_).height()))};
}

// A width of 0 lets the layout make the title narrower than its text, which paintEvent then
// shortens with an ellipsis.
QSize NavigatorTitle::minimumSizeHint() const { return {0, sizeHint().height()}; }

void NavigatorTitle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font_);
  painter.setPen(colour_);
  const QFontMetricsF metrics(font_);
  const double lineHeight = 1.3 * metrics.height();
  QStringList lines = shownText().split(QLatin1Char('\n'));
  // Centres the lines as a block. With a line height of 26 in a widget 52 high, a single line
  // starts at 13 and two lines start at 0.
  const double top = (height() - lines.size() * lineHeight) / 2;
  for (int i = 0; i < lines.size() && i < 2; ++i) {
    const QString line = metrics.elidedText(lines[i], Qt::ElideRight, width());
    painter.drawText(QRectF(0, top + i * lineHeight, width(), lineHeight), Qt::AlignCenter | Qt::TextSingleLine, line);
  }
}

PanoramaShotNavigator::PanoramaShotNavigator(PanoramaShotNavigatorConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("panoramaShotNavigator"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* titleBox = new QHBoxLayout;
  titleBox->setContentsMargins(16, 0, 16, 0);
  title_ = new NavigatorTitle(this);
  titleBox->addWidget(title_);
  column->addLayout(titleBox);
  auto* sliders = new QHBoxLayout;
  sliders->setContentsMargins(0, 0, 0, 0);
  sliders->setSpacing(0);
  // Both sliders begin with an empty config; refresh() gives them their real range, labels and
  // callbacks.
  rowSlider_ = new StepSlider({}, this);
  rowSlider_->setObjectName(QStringLiteral("panoramaRowSlider"));
  photoSlider_ = new StepSlider({}, this);
  photoSlider_->setObjectName(QStringLiteral("panoramaPhotoSlider"));
  // The equal stretch of 1 gives both sliders half of the width whatever their counts are.
  sliders->addWidget(rowSlider_, 1);
  sliders->addWidget(photoSlider_, 1);
  column->addLayout(sliders);
  platform::ui::Theme::repaintOnChange(this, [this] { refresh(); });
  common::readTextsUnderMessages(this, [this] { refresh(); });
}

void PanoramaShotNavigator::setConfig(PanoramaShotNavigatorConfig config) {
  config_ = std::move(config);
  refresh();
}

void PanoramaShotNavigator::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The theme, text scale and messages are looked up from this widget's place in the tree, so
  // moving it to another parent can change them all.
  if (event->type() == QEvent::ParentChange) refresh();
}

void PanoramaShotNavigator::refresh() {
  const PanoramaNavigatorInputs& inputs = config_.inputs;
  const auto& colors = platform::ui::Theme::of(this).colors();
  const QString all = QString::fromStdString(message(this, "vr_pano_rows_all"));
  const QString off = QString::fromStdString(message(this, "vr_pano_rows_off"));
  QFont tickFont = scaledFont(this, 0.6, 400);
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
  // Tabular figures; before Qt 6.7 the fonts in use draw digits at one width already.
  tickFont.setFeature(QFont::Tag("tnum"), 1);
#endif

  const int rowCount = panoramaRowSliderCount(inputs);
  // Position 0 stands for all rows and the last position for off, with the row numbers between
  // them. With a count of 5, 1 to 4 are rows and 5 is off. The labels are captured as copies, so
  // painting needs no message lookup.
  rowSlider_->setConfig({.count = rowCount,
                         .value = panoramaRowSliderValue(inputs),
                         .labelFor = [rowCount, all, off](int j) {
                           if (j == 0) return all;
                           if (j == rowCount) return off;
                           return QString::number(j);
                         },
                         .tickFont = tickFont,
                         .onChanged = [this, rowCount](int j) {
                           // Copies: the owner usually answers with setConfig, which replaces config_.
                           if (j == rowCount) {
                             if (const auto off = config_.onSimulationOff) off();
                           } else if (const auto changed = config_.onRowChanged) {
                             // Position 0 goes out as no row at all, any other position as its own
                             // number: 3 means row 3.
                             changed(j == 0 ? std::nullopt : std::optional<int>(j));
                           }
                         }});
  // Stays empty while the photo slider is disabled; StepSlider::moveTo then neither moves nor
  // reports.
  std::function<void(int)> photoChanged;
  if (panoramaPhotoSliderEnabled(inputs)) {
    photoChanged = [this](int j) {
      if (const auto changed = config_.onPhotoChanged) changed(j == 0 ? std::nullopt : std::optional<int>(j));
    };
  }
  // Unlike the row slider this one has no off position: after 0 for all, every stop up to the last
  // is a photo number.
  photoSlider_->setConfig({.count = panoramaPhotoSliderCount(inputs),
                           .value = panoramaPhotoSliderValue(inputs),
                           .labelFor = [all](int j) { return j == 0 ? all : QString::number(j); },
                           .tickFont = tickFont,
                           .onChanged = std::move(photoChanged)});

  // The texts are functions, so a message is looked up only if the title asks for it. They capture
  // this and are used only within this call.
  const PanoramaNavigatorTexts texts{
      .rowsAll = [this] { return message(this, "vr_pano_rows_all"); },
      .rowsOff = [this] { return message(this, "vr_pano_rows_off"); },
      .rowN = [this](int row) { return message(this, "vr_pano_row_n", {{"row", std::int64_t{row}}}); },
      .rowShotsStep = [this](int count, const std::string& step) {
        return message(this, "vr_pano_row_shots_step", {{"count", std::int64_t{count}}, {"step", step}});
      },
      .summaryFrames = [this](int count) { return message(this, "vr_pano_summary_frames", {{"count", std::int64_t{count}}}); },
      .photoN = [this](int n) { return message(this, "vr_pano_photo_n", {{"n", std::int64_t{n}}}); },
      .azimuthLabel = [this] { return message(this, "sky_metric_az"); },
      .altitudeLabel = [this] { return message(this, "sky_metric_alt"); },
      .rowSky = [this] { return message(this, "vr_pano_row_sky"); },
      .rowLandscape = [this] { return message(this, "vr_pano_row_land"); }};
  const PanoramaNavigatorTitleText title = panoramaNavigatorTitle(inputs, texts);
  std::optional<QString> subtitle;
  if (title.subtitle) subtitle = QString::fromStdString(*title.subtitle);
  // The title is dimmed while the simulation is off and otherwise takes the accent colour. An
  // absent subtitle is passed on as such, so shownText adds no dot.
  title_->setTexts(QString::fromStdString(title.title), subtitle, scaledFont(this, 1.0, 600),
                   inputs.simulationOff ? colors.dimText : colors.accent);
}

}  // namespace orvane::viewfinder
