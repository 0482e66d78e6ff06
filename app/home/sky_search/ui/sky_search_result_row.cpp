/*
 * Builds the rows of the sky-search result list and the header above them. A Sun or Moon result
 * with details becomes a card with a thumbnail, a title and a line of values; anything else
 * becomes a compact two-line tile. Header and cards share one columns widget, so labels stand over
 * values as long as both get the same measured columns and the same left inset. Contents are fixed
 * at construction, and the child widgets made here let the mouse through, so a tap reaches the
 * row.
 */
#include "home/sky_search/ui/sky_search_result_row.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/sky/sky_symbols.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "common/widgets/painters/sun_glyph_painter.h"
#include "home/sky_search/core/sky_search_result_row_layout.h"
#include "home/sky_search/sun_moon_summary_texts.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

// Sizes in the rows are logical pixels; the theme's fonts are factors of its base size.
QFont fontAt(const QWidget* view, double pixels, int weight) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(view);
  return theme.font(pixels / theme.baseFontSize(), weight);
}

// The zone's clock reading as plain fields, as the formatters take them.
base::DateTime wallFields(const base::ZonedDateTime& time) {
  // The UTC value is only a carrier that stops a second conversion: 21:30 at two hours ahead of
  // UTC stays 21:30 instead of turning into 19:30. Milliseconds are dropped.
  const base::WallClock wall = time.wallClock();
  return base::DateTime::utc(wall.year, wall.month, wall.day, wall.hour, wall.minute, wall.second);
}

QLabel* textLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  // The colour goes in through the palette, on a copy that is set back, because the label hands
  // out its palette as read-only.
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  // Without this the label could be the target of the click, and the row's own release handler
  // relies on getting it.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

SkySearchWindowTexts formatResultWindow(const QWidget* context, const SkySearchResult& result) {
  const common::FormatContext format = common::formatContextOf(context);
  const base::DateTime start = wallFields(result.start);
  QString time = QString::fromStdString(common::formatClockTime(format, start));
  // The ends are passed as absolute instants, so a clock change inside the window does not distort
  // its length.
  if (showsRangeEnd(result.start.toUtc().millisecondsSinceEpoch(), result.end.toUtc().millisecondsSinceEpoch())) {
    time += QStringLiteral(" – ") + QString::fromStdString(common::formatClockTime(format, wallFields(result.end)));
  }
  // The date is that of the start alone, so a window from 23:50 to 00:20 shows the earlier day.
  return {.date = QString::fromStdString(common::formatDisplayDate(format, start)), .time = time};
}

// The Sun's name comes from the cards' catalogue and the other headings from the application's. A
// key outside these four is shown as it stands.
QString columnLabel(const QWidget* context, const std::string& key) {
  if (key == "Sun")
    return QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(context)).bodySun());
  const l10n::viviz::Messages messages(*common::appMessagesOf(context));
  if (key == "Alt") return QString::fromStdString(messages.skyMetricAlt());
  if (key == "Az") return QString::fromStdString(messages.skyMetricAz());
  if (key == "Lit") return QString::fromStdString(messages.skyMetricLit());
  return QString::fromStdString(key);
}

std::vector<QString> skySearchCardValues(const QWidget* context, SkySearchTarget target,
                                         const SunMoonDaySummary& details) {
  std::vector<QString> values;
  for (const std::string& text : sunMoonSummaryTexts(common::formatContextOf(context), target, details)) {
    values.push_back(QString::fromStdString(text));
  }
  return values;
}

bool showsResultCard(SkySearchTarget target, const std::optional<SunMoonDaySummary>& details) {
  // This test is what allows buildCard to dereference the details without checking. The sky target
  // stays compact even when it has details.
  return details.has_value() && target != SkySearchTarget::sky;
}

// The builder runs only inside this constructor and is not stored, so callers may capture locals
// by reference. Cells and columns share their indexes from here on.
SkySearchColumnsRow::SkySearchColumnsRow(std::vector<SkySearchColumnLabel> columns, const CellBuilder& cellBuilder,
                                         QWidget* parent)
    : QWidget(parent), columns_(std::move(columns)) {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    QWidget* cell = cellBuilder(static_cast<int>(i), columns_[i], this);
    cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    cells_.push_back(cell);
  }
}

double SkySearchColumnsRow::preferredWidth(std::size_t index) const {
  // The pane measures the columns; a column it did not measure takes its cell's width.
  return columns_[index].width > 0 ? columns_[index].width : cells_[index]->sizeHint().width();
}

QSize SkySearchColumnsRow::sizeHint() const {
  // Each gap between columns adds 16: widths of 40, 52.5 and 30 give 123 + 2 × 16 = 155. The count
  // is cast to int before 1 is taken off, since an unsigned zero would wrap round; with no cells
  // the gaps add nothing.
  double width = 0;
  int height = 0;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    width += preferredWidth(i);
    height = std::max(height, cells_[i]->sizeHint().height());
  }
  return {static_cast<int>(std::ceil(width)) + 16 * std::max(0, static_cast<int>(cells_.size()) - 1), height};
}

// A minimum width of zero lets a narrow pane squeeze the row below its preferred width;
// resizeEvent then shares out what there is.
QSize SkySearchColumnsRow::minimumSizeHint() const { return {0, sizeHint().height()}; }

// Placement depends only on the row's width and the preferred widths, so a header and a card of
// equal width line up when the columns are measured. An unmeasured column falls back to its own
// cell's width, which can differ between the two.
void SkySearchColumnsRow::resizeEvent(QResizeEvent*) {
  std::vector<double> preferred;
  for (std::size_t i = 0; i < cells_.size(); ++i) preferred.push_back(preferredWidth(i));
  const std::vector<ChipPlacement> placed = layOutChipRow(width(), preferred);
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    cells_[i]->setGeometry(static_cast<int>(std::lround(placed[i].x)), 0,
                           static_cast<int>(std::lround(placed[i].width)), height());
  }
}

SkySearchColumnHeader::SkySearchColumnHeader(std::vector<SkySearchColumnLabel> columns, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("skySearchColumnHeader"));
  auto* row = new QHBoxLayout(this);
  // A card's 13 px padding, its 30 px thumbnail and the 12 px gap before its columns.
  row->setContentsMargins(55, 0, 0, 0);
  QFont font = fontAt(this, 10.5, 700);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  const QColor colour = platform::ui::Theme::of(this).colors().dimText;
  // The builder is called while the columns row is still being constructed, so it works with the
  // parent it is handed; row_ is not assigned yet.
  row_ = new SkySearchColumnsRow(
      std::move(columns),
      [this, font, colour](int, const SkySearchColumnLabel& column, QWidget* parent) -> QWidget* {
        QLabel* label = textLabel(columnLabel(this, column.key).toUpper(), font, colour, parent);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
      },
      this);
  row->addWidget(row_, 1);
}

SkySearchCardTitle::SkySearchCardTitle(SkySearchWindowTexts texts, bool highlighted, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)), highlighted_(highlighted) {
  // The title paints its own text and has no tap of its own, so clicks pass through to the row.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SkySearchCardTitle::sizeHint() const {
  const QFontMetricsF date(fontAt(this, 14.5, 700));
  const QFontMetricsF time(fontAt(this, 13, 500));
  // Measures the same strings as paintEvent, including the three spaces in the date's font that
  // form the gap before the time.
  return {static_cast<int>(std::ceil(date.horizontalAdvance(texts_.date + QStringLiteral("   ")) +
                                     time.horizontalAdvance(texts_.time))),
          static_cast<int>(std::ceil(std::max(date.height(), time.height())))};
}

QSize SkySearchCardTitle::minimumSizeHint() const { return {0, sizeHint().height()}; }

void SkySearchCardTitle::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  const QFont dateFont = fontAt(this, 14.5, 700);
  const QFont timeFont = fontAt(this, 13, 500);
  const QFontMetricsF dateMetrics(dateFont);
  const QFontMetricsF timeMetrics(timeFont);
  // The larger ascent serves both fonts, so the two sizes stand on one baseline and neither is cut
  // at the top.
  const double baseline = std::max(dateMetrics.ascent(), timeMetrics.ascent());
  // One line cut with an ellipsis: the date first, the time in what is left.
  const QString date = dateMetrics.elidedText(texts_.date + QStringLiteral("   "), Qt::ElideRight, width());
  painter.setFont(dateFont);
  painter.setPen(highlighted_ ? colours.accent : colours.text);
  painter.drawText(QPointF(0, baseline), date);
  // Measured from the date as drawn, with its trailing spaces: in 200 px a date of 120 leaves 80
  // for the time.
  const double left = dateMetrics.horizontalAdvance(date);
  const QString time = timeMetrics.elidedText(texts_.time, Qt::ElideRight, static_cast<int>(width() - left));
  painter.setFont(timeFont);
  painter.setPen(highlighted_ ? colours.accent : colours.dimText);
  painter.drawText(QPointF(left, baseline), time);
}

SkySearchResultThumbnail::SkySearchResultThumbnail(SkySearchTarget target, const SunMoonDaySummary& details,
                                                   QWidget* parent)
    : QWidget(parent), target_(target), details_(details) {
  // The fixed 30 × 30 is assumed by the drawing below and by the left inset of the column header;
  // all three must change together.
  setFixedSize(30, 30);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

double SkySearchResultThumbnail::moonRotation() const {
  return common::moonImageRotation(details_.moonPhaseAngle, details_.moonBrightLimbAngle);
}

void SkySearchResultThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF size(30, 30);
  // The Sun has no phase to show, so its glyph is complete here and the Moon's image is not
  // needed.
  if (target_ == SkySearchTarget::sun) {
    common::SunGlyphPainter{.radiusFraction = 0.5, .inner = QColor(0xFF, 0xE7, 0xA8), .outer = QColor(0xFF, 0xB2, 0x38)}
        .paint(painter, size);
    return;
  }
  // Loaded from the resources at the first Moon painted and then shared by all thumbnails.
  static const QImage moon(QStringLiteral(":/packages/orvane_cards/images/moon.png"));
  QPainterPath circle;
  circle.addEllipse(QRectF(QPointF(0, 0), size));
  // Set before the save, so the round clip outlasts the restore and also bounds the shadow.
  painter.setClipPath(circle);
  painter.save();
  painter.translate(15, 15);
  // The rotation is about the centre and applies to the image alone. The shadow is given its own
  // bright limb angle, so painting it in the turned frame would count a tilt twice.
  painter.rotate(moonRotation());
  painter.drawImage(QRectF(-15, -15, 30, 30), moon);
  painter.restore();
  // The unlit part darkened as seen at the result's moment; no earthshine.
  QColor shadow(0x21, 0x21, 0x21);
  shadow.setAlphaF(0.8);
  common::MoonPhasePainter{.radiusFactor = 0.5,
                           .phaseAngle = details_.moonPhaseAngle,
                           .brightLimbAngle = details_.moonBrightLimbAngle,
                           .shadowColour = shadow}
      .paint(painter, size);
}

SkySearchResultRow::SkySearchResultRow(SkySearchResultRowData data, QWidget* leading, QWidget* parent)
    : QWidget(parent), data_(std::move(data)), card_(showsResultCard(data_.target, data_.details)) {
  setObjectName(QStringLiteral("skySearchResultRow"));
  setCursor(Qt::PointingHandCursor);
  if (card_)
    buildCard(leading);
  else
    buildCompact(leading);
}

void SkySearchResultRow::buildCard(QWidget* leading) {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(13, 9, 0, 9);
  row->setSpacing(12);
  if (leading) {
    // The row becomes the owner of the widget it is handed. A leading widget replaces the
    // thumbnail, so thumbnail_ is not assigned in that case.
    leading->setParent(this);
    row->addWidget(leading, 0, Qt::AlignVCenter);
  } else {
    thumbnail_ = new SkySearchResultThumbnail(data_.target, *data_.details, this);
    row->addWidget(thumbnail_, 0, Qt::AlignVCenter);
  }
  auto* column = new QVBoxLayout();
  column->setSpacing(5);
  cardTitle_ = new SkySearchCardTitle(formatResultWindow(this, data_.result), data_.highlighted, this);
  column->addWidget(cardTitle_);
  const std::vector<QString> values = skySearchCardValues(this, data_.target, *data_.details);
  const QFont font = fontAt(this, 13, 600);
  // Capturing the locals by reference is sound because the columns row calls the builder only
  // during its construction.
  values_ = new SkySearchColumnsRow(
      data_.columns,
      [&](int index, const SkySearchColumnLabel& column, QWidget* parent) -> QWidget* {
        // Values are matched to columns by index, so the column order must follow
        // sunMoonSummaryTexts. The Sun has two values, so a third column would stay blank instead
        // of reading past the end.
        const QString text =
            static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)] : QString();
        QLabel* label = textLabel(text, font, column.key == "Lit" ? colours.dimText : colours.text, parent);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
      },
      this);
  column->addWidget(values_);
  row->addLayout(column, 1);
}

// Needs no details: the direction shown, such as azimuth / altitude, comes from the result itself.
void SkySearchResultRow::buildCompact(QWidget* leading) {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  const common::FormatContext format = common::formatContextOf(this);
  auto* row = new QHBoxLayout(this);
  // A dense list tile.
  row->setContentsMargins(16, 4, 16, 4);
  row->setSpacing(16);
  if (leading) {
    leading->setParent(this);
    row->addWidget(leading, 0, Qt::AlignVCenter);
  }
  auto* column = new QVBoxLayout();
  column->setSpacing(0);
  title_ = textLabel(QString::fromStdString(data_.result.label), fontAt(this, 14, 700),
                     data_.highlighted ? colours.accent : colours.text, this);
  title_->setObjectName(QStringLiteral("skySearchResultTitle"));
  const SkySearchWindowTexts window = formatResultWindow(this, data_.result);
  subtitle_ =
      textLabel(window.date + QStringLiteral("  ") + window.time + QStringLiteral("  ·  ") +
                    QString::fromStdString(common::format::formatDegreesOneDecimal(format, data_.result.bestAzimuth)) +
                    QStringLiteral(" / ") +
                    QString::fromStdString(common::format::formatAltitudeAngle(format, data_.result.bestAltitude)),
                fontAt(this, 12, 400), colours.dimText, this);
  subtitle_->setObjectName(QStringLiteral("skySearchResultSubtitle"));
  column->addWidget(title_);
  column->addWidget(subtitle_);
  row->addLayout(column, 1);
}

QColor SkySearchResultRow::barColour() const {
  // With no details the Sun counts as straight below the observer, the lowest altitude there is.
  return QColor::fromRgba(sunLightBandColour(sunLightBandOf(data_.details ? data_.details->sunAltitude : -90)));
}

void SkySearchResultRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The highlight lies under both kinds of row, so it is painted before compact rows return; the
  // coloured bar belongs to cards alone.
  if (data_.highlighted) {
    painter.fillRect(rect(), platform::ui::withAlpha(platform::ui::Theme::of(this).colors().accent, 0.12));
  }
  if (!card_) return;
  QPainterPath bar;
  // A card 60 px high gets a bar from y 7 to 53. Below 14 px the length is held at zero instead of
  // turning negative.
  bar.addRoundedRect(QRectF(0, 7, 4, std::max(0, height() - 14)), 2, 2);
  painter.fillPath(bar, barColour());
}

void SkySearchResultRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  event->accept();
  if (data_.onTap) data_.onTap();
}

}  // namespace orvane::home
