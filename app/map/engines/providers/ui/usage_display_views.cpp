/*
 * Draws the usage figures of a provider: period tiles, per-device rows, free-tier meters, notes
 * and a link row. The widgets take their numbers in the constructor and have no setters for them,
 * so new figures mean new widgets. A free-tier block picks the counts and caps, and each meter
 * turns its pair into one level that colours both the figures and the bar. Small helpers at the
 * top share the label and box styling, and widgets with nothing to say hide themselves.
 */
#include "map/engines/providers/ui/usage_display_views.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/view_message.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr double kCautionFraction = 0.8;

// The #AARRGGBB form keeps a colour's transparency in the style sheet; plain name() would drop it.
QString css(const QColor& color) { return color.name(QColor::HexArgb); }

// The parent both owns the label and supplies its theme. The background is transparent so that the
// box behind the label shows through.
QLabel* textLabel(const QString& text, double size, int weight, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(Theme::of(parent).font(size, weight));
  label->setStyleSheet(QStringLiteral("color:%1;background:transparent").arg(css(color)));
  return label;
}

QLabel* noteText(const QString& text, QWidget* parent, const QColor& color) {
  QLabel* label = textLabel(text, 0.85, 400, color, parent);
  label->setWordWrap(true);
  return label;
}

// A rounded box in the surface colour with a border-coloured outline.
void styleBox(QWidget* box, int radius) {
  const auto& colors = Theme::of(box).colors();
  // Without this attribute a plain QWidget subclass does not paint the background and border from
  // its style sheet.
  box->setAttribute(Qt::WA_StyledBackground);
  // The rule is bound to the box's object name so that child labels do not get an outline of their
  // own. The name must therefore be set before this call and stay the same afterwards. The radius
  // needs its own arg() because the overload with several arguments takes only strings.
  box->setStyleSheet(QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:%4px}")
                         .arg(box->objectName(), css(colors.surface), css(colors.border))
                         .arg(radius));
}

QString countText(std::int64_t count) { return QString::number(count); }

}  // namespace

UsageMeterLevel usageMeterLevel(const platform::ui::ThemeColors& colors, std::int64_t used, std::int64_t cap) {
  UsageMeterLevel level;
  // With a cap of 100, a use of 79 is good, 80 to 100 is caution and 101 is bad with the bar held
  // at full. Reaching the cap exactly is not past it. A cap of 0 skips the division and gives a
  // full bar: caution at no use, bad from the first call.
  level.fraction = cap >= 1 ? std::clamp(static_cast<double>(used) / static_cast<double>(cap), 0.0, 1.0) : 1.0;
  level.overCap = used > cap;
  level.color = level.overCap                         ? colors.statusBad
                : level.fraction >= kCautionFraction ? colors.statusCaution
                                                      : colors.statusGood;
  return level;
}

std::optional<std::string_view> usageUnitNoteKey(std::string_view providerId) {
  // The ids are matched in full, and the returned views point at string literals, so callers may
  // keep them.
  if (providerId == "google_3d_tiles") return "cred_usage_unit_google_3d_tiles";
  if (providerId == "google_streetview") return "cred_usage_unit_google_streetview";
  if (providerId == "google_maps_js") return "cred_usage_unit_google_maps_js";
  return std::nullopt;
}

UsagePeriodTile::UsagePeriodTile(const QString& caption, std::int64_t count, QWidget* parent) : QWidget(parent) {
  setObjectName("usagePeriodTile");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(3, 0, 3, 0);
  auto* box = new QWidget(this);
  box->setObjectName("usagePeriodBox");
  // The object name set just above is what the style rule selects.
  styleBox(box, 14);
  outer->addWidget(box);
  const auto& colors = Theme::of(this).colors();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(6, 12, 6, 12);
  column->setSpacing(4);
  count_ = textLabel(countText(count), 1.85, 700, colors.text, box);
  count_->setObjectName("usageCountFigure");
  count_->setAlignment(Qt::AlignCenter);
  // The height is fixed from the full text size, rounded to the nearest unit: a size of 20 gives
  // 24. A count that fitCount() shrinks thus leaves its tile as tall as its neighbours.
  count_->setFixedHeight(static_cast<int>(Theme::of(this).textSize(1.85) * 1.2 + 0.5));
  // A label normally refuses to be narrower than its text. This lets the layout squeeze it, which
  // is what gives fitCount() something to correct; otherwise a long count would widen the tile.
  count_->setMinimumWidth(1);
  column->addWidget(count_);
  caption_ = textLabel(caption, 0.72, 400, colors.dimText, box);
  caption_->setObjectName("usagePeriodCaption");
  caption_->setAlignment(Qt::AlignCenter);
  caption_->setWordWrap(true);
  column->addWidget(caption_);
}

void UsagePeriodTile::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The font depends on the width, so it is worked out again on a resize.
  fitCount();
}

void UsagePeriodTile::fitCount() {
  // One line, shrunk (never wrapped) until it fits the tile.
  QFont font = Theme::of(this).font(1.85, 700);
  // The measurement starts from the full-size font, not from the current one, so a count that was
  // shrunk grows back when the tile widens. The lower bound of 1 covers a label that has no width
  // yet.
  const double room = std::max(1, count_->width());
  const double wanted = QFontMetricsF(font).horizontalAdvance(count_->text());
  // The font shrinks in proportion: with room for 60, a wanted width of 90 and 30 pixels, it
  // becomes 20. The cast rounds down, and the result stays at 1 or more. This needs a theme font
  // sized in pixels, since pixelSize() returns -1 for one sized in points.
  if (wanted > room) font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * room / wanted)));
  count_->setFont(font);
}

UsagePeriodTiles::UsagePeriodTiles(const ProviderUsageSummary& summary, QWidget* parent) : QWidget(parent) {
  setObjectName("usagePeriodTiles");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // ThisDeviceUsageRow lists its counts in this same order, and both rows use zero spacing and
  // equal stretch so that the columns line up. Change the two together.
  const std::pair<const char*, std::int64_t> tiles[] = {{"text_today", summary.today},
                                                         {"text_this_month", summary.billingPeriod},
                                                         {"text_this_year", summary.lastYear},
                                                         {"cred_usage_all_time", summary.total}};
  for (const auto& [key, count] : tiles) row->addWidget(new UsagePeriodTile(common::viewMessage(this, key), count, this), 1);
}

UsageGroupLabel::UsageGroupLabel(const QString& text, QWidget* parent) : QWidget(parent) {
  setObjectName("usageGroupLabel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 0, 3, 6);
  QLabel* label = textLabel(text, 0.72, 600, Theme::of(this).colors().dimText, this);
  label->setObjectName("usageGroupText");
  column->addWidget(label);
}

UsageNumberCell::UsageNumberCell(std::int64_t count, QWidget* parent) : QWidget(parent) {
  setObjectName("usageNumberCell");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  label_ = textLabel(countText(count), 0.72, 600, Theme::of(this).colors().dimText, this);
  label_->setAlignment(Qt::AlignCenter);
  // As in the tiles, this stops a long number from widening its column, but here the font is not
  // shrunk to fit.
  label_->setMinimumWidth(1);
  column->addWidget(label_);
}

ThisDeviceUsageRow::ThisDeviceUsageRow(const ProviderUsageSummary& summary, QWidget* parent) : QWidget(parent) {
  setObjectName("thisDeviceUsageRow");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(2);
  QLabel* caption =
      textLabel(common::viewMessage(this, "cred_usage_this_device"), 0.85, 400, Theme::of(this).colors().dimText, this);
  caption->setObjectName("thisDeviceCaption");
  caption->setContentsMargins(3, 0, 3, 0);
  column->addWidget(caption);
  // A layout nested in another has no margins of its own in Qt, so the cells start at the same
  // edge as the tiles.
  auto* row = new QHBoxLayout();
  row->setSpacing(0);
  // Today, billing period, last year and total must keep the order of UsagePeriodTiles, as the
  // cells carry no captions.
  for (const std::int64_t count : {summary.today, summary.billingPeriod, summary.lastYear, summary.total}) {
    row->addWidget(new UsageNumberCell(count, this), 1);
  }
  column->addLayout(row);
}

UsageDevicesNote::UsageDevicesNote(int otherDevices, bool signedIn, QWidget* parent) : QWidget(parent) {
  setObjectName("usageDevicesNote");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 8, 3, 0);
  QString text;
  if (otherDevices >= 1) {
    // The count includes this device, so two others give 3. The cast comes first so that the
    // addition is done in 64 bits.
    text = common::viewMessage(this, "cred_usage_all_devices_note", {{"count", std::int64_t{otherDevices} + 1}});
  } else if (!signedIn) {
    text = common::viewMessage(this, "cred_usage_this_device_only_note");
  }
  if (text.isEmpty()) {
    // An explicit hide() holds even when the parent is shown later, and a hidden widget takes no
    // room in a layout. label_ stays null here, which text() allows for.
    hide();
    return;
  }
  label_ = noteText(text, this, Theme::of(this).colors().dimText);
  label_->setObjectName("usageDevicesText");
  column->addWidget(label_);
}

QString UsageDevicesNote::text() const { return label_ != nullptr ? label_->text() : QString(); }

UsageCountText::UsageCountText(const QString& caption, std::int64_t used, std::int64_t cap, const QColor& color,
                               QWidget* parent)
    : QWidget(parent) {
  setObjectName("usageCountText");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  QLabel* label = textLabel(caption, 0.72, 400, Theme::of(this).colors().dimText, this);
  label->setObjectName("usageMeterCaption");
  label->setWordWrap(true);
  // The caption takes the spare width and wraps, so the figures beside it stay on one line.
  row->addWidget(label, 1);
  figures_ = textLabel(countText(used) + " / " + countText(cap), 0.72, 700, color, this);
  figures_->setObjectName("usageMeterFigures");
  row->addWidget(figures_);
}

UsageMeterBar::UsageMeterBar(double fraction, const QColor& color, QWidget* parent)
    : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), color_(color) {
  setObjectName("usageMeterBar");
  setFixedHeight(6);
}

void UsageMeterBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Theme::of(this).colors().border);
  painter.drawRoundedRect(QRectF(rect()), 3, 3);
  // At zero only the track is drawn. Otherwise the fill covers its share of the width: 0.25 of 200
  // is 50. The radius of 3 is half the fixed height, which gives round ends.
  if (fraction_ <= 0) return;
  painter.setBrush(color_);
  painter.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), 3, 3);
}

UsageMeter::UsageMeter(const QString& caption, std::int64_t used, std::int64_t cap, std::optional<std::int64_t> share,
                       QWidget* parent)
    : QWidget(parent), level_(usageMeterLevel(Theme::of(parent).colors(), used, cap)) {
  setObjectName("usageMeter");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(3, 0, 3, 0);
  auto* box = new QWidget(this);
  box->setObjectName("usageMeterBox");
  styleBox(box, 14);
  outer->addWidget(box);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  column->addWidget(new UsageCountText(caption, used, cap, level_.color, box));
  bar_ = new UsageMeterBar(level_.fraction, level_.color, box);
  column->addWidget(bar_);
  if (share) {
    // The share must be part of the used count, since the other devices get the remainder: 120
    // used with 45 here leaves 75 for the others.
    split_ = noteText(common::viewMessage(this, "cred_usage_device_split", {{"mine", *share}, {"others", used - *share}}),
                      box, Theme::of(this).colors().dimText);
    split_->setObjectName("usageDeviceSplit");
    column->addWidget(split_);
  }
  // The line gives the excess, so 120 used of 100 shows 20; at exactly 100 it is left out.
  if (level_.overCap) {
    overCap_ = noteText(common::viewMessage(this, "cred_usage_over_free_cap", {{"count", used - cap}}), box,
                        Theme::of(this).colors().statusBad);
    overCap_->setObjectName("usageOverCap");
    column->addWidget(overCap_);
  }
}

FreeTierUsageBlock::FreeTierUsageBlock(const ProviderServiceDefinition& descriptor,
                                       const ProviderUsageSummary& allDevices,
                                       const std::optional<ProviderUsageSummary>& thisDevice, QWidget* parent)
    : QWidget(parent) {
  setObjectName("freeTierUsageBlock");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // A provider without a free limit gets no unit note either, as the block ends here.
  if (!descriptor.freeMonthlyRequests && !descriptor.freeDailyRequests) {
    hide();
    return;
  }
  if (descriptor.freeMonthlyRequests) {
    column->addSpacing(10);
    // The meter counts the calendar month, while the month tile shows the billing period, so the
    // two figures can differ.
    auto* meter = new UsageMeter(
        common::viewMessage(this, "cred_usage_free_tier_this_month"), allDevices.calendarMonth,
        *descriptor.freeMonthlyRequests,
        thisDevice ? std::optional<std::int64_t>(thisDevice->calendarMonth) : std::nullopt, this);
    // Renaming the meter does not disturb its look, because the style rule is tied to the box
    // inside it.
    meter->setObjectName("monthlyFreeTierMeter");
    column->addWidget(meter);
  }
  // The daily limit is tested on its own, so a provider with both limits gets two meters.
  if (descriptor.freeDailyRequests) {
    column->addSpacing(10);
    auto* meter = new UsageMeter(common::viewMessage(this, "cred_usage_free_tier_today"), allDevices.today,
                                 *descriptor.freeDailyRequests,
                                 thisDevice ? std::optional<std::int64_t>(thisDevice->today) : std::nullopt, this);
    meter->setObjectName("dailyFreeTierMeter");
    column->addWidget(meter);
  }
  if (const auto key = usageUnitNoteKey(descriptor.id)) {
    column->addSpacing(8);
    QLabel* note = noteText(common::viewMessage(this, *key), this, Theme::of(this).colors().dimText);
    note->setObjectName("usageUnitNote");
    note->setContentsMargins(3, 0, 3, 0);
    column->addWidget(note);
  }
}

PricingNoteCard::PricingNoteCard(const QString& note, QWidget* parent) : QWidget(parent) {
  setObjectName("pricingNoteCard");
  // Here the card is its own box, so its object name has to be set before this call.
  styleBox(this, 12);
  const auto& colors = Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(6);
  column->addWidget(textLabel(common::viewMessage(this, "cred_pricing"), 0.72, 700, colors.text, this));
  QLabel* text = noteText(note, this, colors.dimText);
  text->setObjectName("pricingNote");
  column->addWidget(text);
}

LabeledLinkRow::LabeledLinkRow(const QString& label, const QString& address, QWidget* parent)
    : QWidget(parent), address_(address) {
  setObjectName("labeledLinkRow");
  setCursor(Qt::PointingHandCursor);
  const auto& colors = Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  auto* text = new QLabel(this);
  text->setObjectName("linkText");
  text->setWordWrap(true);
  text->setTextFormat(Qt::RichText);
  // The label lets mouse events through to the row, which owns the hand cursor and the click
  // handling.
  text->setAttribute(Qt::WA_TransparentForMouseEvents);
  text->setFont(Theme::of(this).font(0.72));
  // Label and address are escaped so that an "&" in an address is not read as markup. Passing all
  // values to one arg() call replaces them in a single pass, so a "%20" in the address is not
  // taken for a placeholder.
  text->setText(QStringLiteral("<span style=\"color:%1\">%2: </span>"
                               "<span style=\"color:%3;text-decoration:underline\">%4</span>")
                    .arg(css(colors.dimText), label.toHtmlEscaped(), colors.accent.name(), address.toHtmlEscaped()));
  row->addWidget(text, 1);
}

// This opens the address as it was given, not the escaped form used for display.
void LabeledLinkRow::open() const { platform::services::openExternalUrl(address_.toStdString(), "_blank"); }

void LabeledLinkRow::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the row before release does not open the link. The base handler is
  // not called, so the event stays accepted and does not go on to the parent.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
}

}  // namespace orvane::map
