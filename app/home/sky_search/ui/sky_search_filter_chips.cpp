/*
 * Draws the filter controls of the sky search: the bar's chips, the year button and the dialog of
 * time-of-day or moon-phase chips. The service holds the filter state. The dialog's chips are
 * snapshots of it, so a tap toggles a filter in the service, and its notification makes the dialog
 * replace the chips. The year button instead reads the service again each time it measures or
 * paints. Texts are looked up through the widget's place in the tree, which is why the dialog
 * reads them again after it gets a new parent.
 */
#include "home/sky_search/ui/sky_search_filter_chips.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

// Pixels between neighbouring chips, used both along a line and between lines of the wrap.
constexpr int kChipGap = 7;

// Returns a message key, not a text; skySearchText resolves it. The switch has no default, so a
// compiler that checks enum switches can point out a filter added without a key, and the last
// return serves values outside the enum.
const char* timeFilterKey(SkyTimeFilter filter) {
  switch (filter) {
    case SkyTimeFilter::daytime:
      return "text_daytime";
    case SkyTimeFilter::golden:
      return "label_golden_short";
    case SkyTimeFilter::blue:
      return "label_blue_short";
    case SkyTimeFilter::civil:
      return "sky_time_civil";
    case SkyTimeFilter::nautical:
      return "sky_time_nautical";
    case SkyTimeFilter::astronomical:
      return "sky_time_astronomical";
    case SkyTimeFilter::night:
      return "text_night";
    case SkyTimeFilter::beforeMidnight:
      return "sky_time_before_midnight";
    case SkyTimeFilter::afterMidnight:
      return "sky_time_after_midnight";
  }
  return "text_night";
}

const char* phaseFilterKey(SkyMoonPhaseFilter filter) {
  switch (filter) {
    case SkyMoonPhaseFilter::newMoon:
      return "text_new_moon";
    case SkyMoonPhaseFilter::waxingCrescent:
      return "text_waxing_crescent";
    case SkyMoonPhaseFilter::firstQuarter:
      return "text_first_quarter";
    case SkyMoonPhaseFilter::waxingGibbous:
      return "text_waxing_gibbous";
    case SkyMoonPhaseFilter::full:
      return "text_full_moon";
    case SkyMoonPhaseFilter::waningGibbous:
      return "text_waning_gibbous";
    case SkyMoonPhaseFilter::lastQuarter:
      return "text_last_quarter";
    case SkyMoonPhaseFilter::waningCrescent:
      return "text_waning_crescent";
    case SkyMoonPhaseFilter::superMoon:
      return "text_supermoon";
  }
  return "text_full_moon";
}

template <typename T>
bool holds(const std::vector<T>& values, T value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The phase sheet's Moon glyph: a disc of the Moon colour with a thin
// outline, darkened on its unlit side for the phase (bright limb 0).
void paintMoonGlyph(QPainter& p, const QRectF& disc, double phaseAngle) {
  // The clip and the translation below must not reach the outline drawn at the end, so both are
  // confined between this save and the restore.
  p.save();
  QPainterPath circle;
  circle.addEllipse(disc);
  p.setClipPath(circle);
  p.setPen(Qt::NoPen);
  p.setBrush(common::toQColor(common::currentPalette().moon));
  p.drawEllipse(disc);
  // The phase painter gets only a size and draws from the origin, so the origin is moved to the
  // disc's corner.
  p.translate(disc.topLeft());
  QColor shadow(0x11, 0x11, 0x11);
  shadow.setAlphaF(0.8);
  common::MoonPhasePainter{.radiusFactor = 0.5, .phaseAngle = phaseAngle, .brightLimbAngle = 0, .shadowColour = shadow}
      .paint(p, disc.size());
  p.restore();
  // Drawn after the clip is gone: the pen straddles the disc's edge, and the clip would cut off
  // its outer half.
  p.setPen(QPen(QColor(0x11, 0x11, 0x11, 0x80), 0.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(disc);
}

// The theme's fonts are factors of its base size, so a pixel size is divided by it: with a base of
// 10, 12.5 pixels becomes the factor 1.25.
QFont fontAt(const QWidget* view, double pixels, int weight) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(view);
  return theme.font(pixels / theme.baseFontSize(), weight);
}

// The rounded outline shared by the bar's chips.
void paintChipFrame(QPainter& p, const QRectF& area, const QColor& outline, const QColor& fill) {
  // A 1 px pen is centred on its path, so the half-pixel inset puts the line on whole pixels
  // inside the widget. A 30 px high chip gets a 29 px frame with a corner radius of 14.5, which
  // makes its ends half circles.
  const QRectF frame = area.adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(outline, 1));
  p.setBrush(fill);
  p.drawRoundedRect(frame, frame.height() / 2, frame.height() / 2);
}

// Judged at the release: Qt sends it to the widget that took the press, so dragging off the chip
// before letting go cancels the tap.
bool tapped(QMouseEvent* event, const QWidget* view) {
  return event->button() == Qt::LeftButton && view->rect().contains(event->position().toPoint());
}

}  // namespace

QString skySearchText(const QWidget* context, const char* key) {
  try {
    // An echoed key counts as missing, so the lookup goes on to the cards' catalogue. That one
    // needs no such test, because an echo there equals the final fallback.
    const std::string own = common::appMessagesOf(context)->message(key);
    if (!own.empty() && own != key) return QString::fromStdString(own);
  } catch (const std::logic_error&) {
    // No catalogue above the view: the cards' catalogue may still be there.
  }
  try {
    const std::string cards = common::appLocalizationsOf(context)->message(key);
    if (!cards.empty()) return QString::fromStdString(cards);
  } catch (const std::logic_error&) {
    // Neither catalogue: show the key.
  }
  return QString::fromUtf8(key);
}

QColor timeFilterColour(SkyTimeFilter filter) {
  switch (filter) {
    case SkyTimeFilter::daytime:
      return QColor(0x6F, 0xB7, 0xF0);
    case SkyTimeFilter::golden:
      return QColor(0xFF, 0xB4, 0x4F);
    case SkyTimeFilter::blue:
      return QColor(0x3E, 0x86, 0xE0);
    case SkyTimeFilter::civil:
      return QColor(0x3E, 0x6A, 0x9A);
    case SkyTimeFilter::nautical:
      return QColor(0x2E, 0x4D, 0x78);
    case SkyTimeFilter::astronomical:
      return QColor(0x2A, 0x3A, 0x62);
    // These three share one grey. For the two midnight filters it is not seen in the chip, which
    // draws a clock in a theme colour instead of the dot.
    case SkyTimeFilter::night:
    case SkyTimeFilter::beforeMidnight:
    case SkyTimeFilter::afterMidnight:
      return QColor(0x6B, 0x71, 0x80);
  }
  return QColor(0x6B, 0x71, 0x80);
}

// The cycle runs in steps of 45 degrees from new at 180 down through the waxing phases to full at
// 0, then from 315 down through the waning ones to 225. Keeping waning phases above 180 tells them
// from waxing ones with the same lit share: the first quarter is 90, the last 270.
double phaseFilterGlyphAngle(SkyMoonPhaseFilter filter) {
  switch (filter) {
    case SkyMoonPhaseFilter::newMoon:
      return 180;
    case SkyMoonPhaseFilter::waxingCrescent:
      return 135;
    case SkyMoonPhaseFilter::firstQuarter:
      return 90;
    case SkyMoonPhaseFilter::waxingGibbous:
      return 45;
    case SkyMoonPhaseFilter::full:
    case SkyMoonPhaseFilter::superMoon:
      return 0;
    case SkyMoonPhaseFilter::waningGibbous:
      return 315;
    case SkyMoonPhaseFilter::lastQuarter:
      return 270;
    case SkyMoonPhaseFilter::waningCrescent:
      return 225;
  }
  return 0;
}

std::vector<TimeFilterChip> timeFilterChips(SkySearchService& service, const QWidget* context) {
  std::vector<TimeFilterChip> chips;
  for (const SkyTimeFilter f : kSkyTimeFilters) {
    // The selected flag is a copy taken now and goes stale after a toggle. The tap handler holds
    // the service by reference, so the service must outlive the chips, and holds the filter by
    // value, because the loop variable is gone by then.
    chips.push_back(TimeFilterChip{
        .label = skySearchText(context, timeFilterKey(f)),
        .colour = timeFilterColour(f),
        .clockIcon = f == SkyTimeFilter::beforeMidnight || f == SkyTimeFilter::afterMidnight,
        .selected = holds(service.timeFilters(), f),
        .onTap = [&service, f] { service.toggleTimeFilter(f); },
    });
  }
  return chips;
}

std::vector<PhaseFilterChip> phaseFilterChips(SkySearchService& service, const QWidget* context) {
  std::vector<PhaseFilterChip> chips;
  for (const SkyMoonPhaseFilter f : kSkyMoonPhaseFilters) {
    chips.push_back(PhaseFilterChip{
        .label = skySearchText(context, phaseFilterKey(f)),
        .phaseAngle = phaseFilterGlyphAngle(f),
        .large = f == SkyMoonPhaseFilter::superMoon,
        .selected = holds(service.phaseFilters(), f),
        .onTap = [&service, f] { service.togglePhaseFilter(f); },
    });
  }
  return chips;
}

// The look is fixed at construction, as the class has no setters; showing a changed selection
// takes a new button.
SkyFilterChipButton::SkyFilterChipButton(const TimeFilterChip& chip, QWidget* parent)
    : QWidget(parent),
      label_(chip.label),
      colour_(chip.colour),
      mark_(chip.clockIcon ? Mark::clock : Mark::dot),
      glyph_(chip.clockIcon ? 14 : 9),
      selected_(chip.selected),
      onTap_(chip.onTap) {
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(label_);
}

// The colour stays unset here, since the moon glyph takes its colour from the palette.
SkyFilterChipButton::SkyFilterChipButton(const PhaseFilterChip& chip, QWidget* parent)
    : QWidget(parent),
      label_(chip.label),
      mark_(Mark::moon),
      phaseAngle_(chip.phaseAngle),
      glyph_(chip.large ? 18 : 15),
      selected_(chip.selected),
      onTap_(chip.onTap) {
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(label_);
}

// The widths must match the offsets in paintEvent: 12 padding, the mark, a 6 gap, the label and 12
// padding. A moon mark counts as 18 even when it is drawn at 15, so labels start at the same
// place. The height comes to 32 for each mark in use, as the largest gives 18 + 14.
QSize SkyFilterChipButton::sizeHint() const {
  const QFontMetrics metrics(platform::ui::Theme::of(this).font(1.0, selected_ ? 600 : 400));
  const int mark = mark_ == Mark::moon ? 18 : glyph_;
  return {12 + mark + 6 + metrics.horizontalAdvance(label_) + 12, std::max(32, mark + 14)};
}

void SkyFilterChipButton::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintChipFrame(p, rect(), selected_ ? colours.accent : colours.border,
                 selected_ ? platform::ui::withAlpha(colours.accent, 0.16) : colours.surface);
  // The moon glyph is centred in an 18 × 18 box; the dot and clock stand at their own size.
  const double box = mark_ == Mark::moon ? 18 : glyph_;
  // A 15 px moon in a 32 px high chip lands at x 12 + 1.5 = 13.5 and y 8.5, while the 18 px one
  // starts at x 12.
  const QRectF mark(12 + (box - glyph_) / 2, (height() - glyph_) / 2.0, glyph_, glyph_);
  switch (mark_) {
    case Mark::dot:
      p.setPen(Qt::NoPen);
      p.setBrush(colour_);
      p.drawEllipse(mark);
      break;
    case Mark::clock:
      p.drawPixmap(mark.toRect(),
                   platform::ui::materialQIcon("schedule", selected_ ? colours.accent : colours.dimText, glyph_)
                       .pixmap(glyph_, glyph_));
      break;
    case Mark::moon:
      paintMoonGlyph(p, mark, phaseAngle_);
      break;
  }
  p.setFont(platform::ui::Theme::of(this).font(1.0, selected_ ? 600 : 400));
  p.setPen(selected_ ? colours.text : colours.dimText);
  const double left = 12 + box + 6;
  p.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
}

void SkyFilterChipButton::mouseReleaseEvent(QMouseEvent* event) {
  // The handler may toggle a filter, which makes the dialog replace this very button during the
  // call; rebuildChips defers the deletion for that reason.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

// The tooltip doubles as the accessible name and stays the same when setText changes the visible
// text. The fixed vertical policy holds the chip at its hinted height.
SkySearchFilterChip::SkySearchFilterChip(QString text, QString tooltip, bool active, std::function<void()> onTap,
                                         QWidget* parent)
    : QWidget(parent), text_(std::move(text)), active_(active), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SkySearchFilterChip::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  // The width depends on the text, so the layout has to ask for the size again; a repaint alone
  // would leave the old width.
  updateGeometry();
  update();
}

void SkySearchFilterChip::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  // An active chip has a heavier font and so a different text width, which makes this a size
  // change as well as a colour change.
  updateGeometry();
  update();
}

QSize SkySearchFilterChip::sizeHint() const {
  // Rounded up past the text's fractional width, so that a text that fits is never cut.
  const QFontMetricsF metrics(fontAt(this, 13, active_ ? 600 : 500));
  // The sum is left padding, text, 1 spare, gap, arrow and right padding. A text 50.3 wide gives
  // 12 + 51 + 1 + 2 + 18 + 8 = 92; paintEvent then leaves 92 - 26 - 14 = 52 for it, enough to show
  // it whole.
  return {12 + static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))) + 1 + 2 + 18 + 8, 30};
}

// Only the paddings and the arrow, so a crowded bar may squeeze the text, which paintEvent then
// cuts with an ellipsis.
QSize SkySearchFilterChip::minimumSizeHint() const { return {12 + 18 + 8, 30}; }

void SkySearchFilterChip::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintChipFrame(p, rect(), active_ ? colours.accent : colours.border,
                 active_ ? platform::ui::withAlpha(colours.accent, 0.12) : colours.surface);
  const QFont font = fontAt(this, 13, active_ ? 600 : 500);
  // The arrow is placed from the right edge and the text gets what remains, so spare width falls
  // between the two.
  const QRectF arrow(width() - 8 - 18, (height() - 18) / 2.0, 18, 18);
  const QString shown = QFontMetricsF(font).elidedText(text_, Qt::ElideRight, arrow.left() - 2 - 12);
  p.setFont(font);
  p.setPen(active_ ? colours.text : colours.dimText);
  p.drawText(QRectF(12, 0, arrow.left() - 2 - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
  p.drawPixmap(
      arrow.toRect(),
      platform::ui::materialQIcon("arrow_drop_down", active_ ? colours.accent : colours.dimText, 18).pixmap(18, 18));
}

void SkySearchFilterChip::mouseReleaseEvent(QMouseEvent* event) {
  if (!tapped(event, this)) return;
  event->accept();
  if (onTap_) onTap_();
}

SkySearchClearFiltersChip::SkySearchClearFiltersChip(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  // With both policies fixed the layout neither stretches nor shrinks this chip from its hint of
  // 34 × 30.
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SkySearchClearFiltersChip::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintChipFrame(p, rect(), colours.border, colours.surface);
  const QRect icon((width() - 16) / 2, (height() - 16) / 2, 16, 16);
  p.drawPixmap(icon, platform::ui::materialQIcon("close", colours.dimText, 16).pixmap(16, 16));
}

void SkySearchClearFiltersChip::mouseReleaseEvent(QMouseEvent* event) {
  if (!tapped(event, this)) return;
  event->accept();
  if (onTap_) onTap_();
}

SkySearchYearRangeButton::SkySearchYearRangeButton(SkySearchService& service, QString tooltip, QWidget* parent)
    : QWidget(parent), service_(service) {
  setObjectName(QStringLiteral("skySearchYearRangeButton"));
  setCursor(Qt::PointingHandCursor);
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  // Nothing from the service is cached here, so a notification needs only a new measurement and a
  // repaint.
  listening_ = service_.addListener([this] {
    updateGeometry();
    update();
  });
}

QString SkySearchYearRangeButton::text() const { return QString::fromStdString(service_.yearRangeLabel()); }

// Equal first and last years are one year and give false; 2025 to 2026 gives true.
bool SkySearchYearRangeButton::spansYears() const { return service_.defaultEndYear() > service_.defaultStartYear(); }

QSize SkySearchYearRangeButton::sizeHint() const {
  const QFontMetricsF metrics(fontAt(this, 12.5, 600));
  // The parts are padding, icon, gap, text, 1 spare and padding: a label 60.2 wide gives 12 + 14 +
  // 6 + 61 + 1 + 12 = 106.
  return {12 + 14 + 6 + static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 1 + 12, 30};
}

void SkySearchYearRangeButton::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  const bool spans = spansYears();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintChipFrame(p, rect(), spans ? colours.accent : colours.border, platform::ui::withAlpha(colours.surfaceAlt, 0.92));
  const QRect icon(12, (height() - 14) / 2, 14, 14);
  p.drawPixmap(
      icon, platform::ui::materialQIcon("calendar_today", spans ? colours.accent : colours.dimText, 14).pixmap(14, 14));
  const QFont font = fontAt(this, 12.5, 600);
  // QRect::right() is the last pixel inside the rectangle, 25 here, so 1 is added before the gap
  // and the text starts at 32.
  const double left = icon.right() + 1 + 6;
  // A button narrower than its paddings and icon would give a negative width, so it is held at
  // zero.
  const QRectF area(left, 0, std::max(0.0, width() - left - 12), height());
  p.setFont(font);
  p.setPen(spans ? colours.text : colours.dimText);
  p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetricsF(font).elidedText(text(), Qt::ElideRight, area.width()));
}

void SkySearchYearRangeButton::mouseReleaseEvent(QMouseEvent* event) {
  if (!tapped(event, this)) return;
  event->accept();
  // An event handler cannot await the task, so it runs detached. No result is taken back here; a
  // changed range shows through the listener.
  platform::runDetached(service_.chooseSkySearchYears(this));
}

SkySearchFilterDialog::SkySearchFilterDialog(SkySearchService& service, SkyFilterDialogKind kind, QWidget* parent)
    : QWidget(parent), service_(service), kind_(kind) {
  setObjectName(QStringLiteral("skySearchFilterDialog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(12);
  auto* header = new QHBoxLayout();
  auto* title = new QLabel(this);
  title_ = title;
  title->setObjectName(QStringLiteral("skySearchFilterTitle"));
  title->setFont(platform::ui::Theme::of(this).font(1.15, 700));
  header->addWidget(title, 1);
  auto* clear = new QPushButton(this);
  clear->setObjectName(QStringLiteral("skySearchFilterClear"));
  clear->setFlat(true);
  // One button serves both kinds, so the kind is tested at the click and the other dialog's
  // filters stay as they are.
  QObject::connect(clear, &QPushButton::clicked, this, [this] {
    if (kind_ == SkyFilterDialogKind::timeOfDay) {
      service_.clearTimeFilters();
    } else {
      service_.clearPhaseFilters();
    }
  });
  header->addWidget(clear);
  auto* done = new QPushButton(this);
  done->setObjectName(QStringLiteral("skySearchFilterDone"));
  // The callback is read at the click, not now, because the opener assigns it only after
  // construction.
  QObject::connect(done, &QPushButton::clicked, this, [this] {
    if (onDone) onDone();
  });
  header->addWidget(done);
  column->addLayout(header);
  clear_ = clear;
  done_ = done;
  wrap_ = new QWidget(this);
  new common::WrapLayout(wrap_, kChipGap, kChipGap);
  column->addWidget(wrap_);
  column->addStretch(1);
  // Needs the title, both buttons and the wrap with its layout, so it comes after all of them; it
  // also makes the first set of chips. Listening starts last, so that a notification finds a
  // finished dialog.
  retranslate();
  listening_ = service_.addListener([this] { rebuildChips(); });
}

bool SkySearchFilterDialog::event(QEvent* event) {
  // The dialog is built without a parent when it is opened as a sheet, so the first lookup may
  // find no catalogue and show bare keys. Gaining a parent repeats the lookup with the sheet's
  // ancestors in reach.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange) retranslate();
  return QWidget::event(event);
}

void SkySearchFilterDialog::retranslate() {
  title_->setText(
      skySearchText(this, kind_ == SkyFilterDialogKind::timeOfDay ? "text_time_of_day" : "text_moon_phase"));
  // The member is a plain QWidget pointer, but the constructor stores only a QPushButton in it,
  // which makes the static cast valid; the same goes for the done button.
  static_cast<QPushButton*>(clear_)->setText(skySearchText(this, "action_clear"));
  static_cast<QPushButton*>(done_)->setText(skySearchText(this, "action_done"));
  // Chips keep the label they were built with, so new texts call for new chips.
  rebuildChips();
}

void SkySearchFilterDialog::rebuildChips() {
  // A tap that toggled a filter may still be running in the old chip.
  for (SkyFilterChipButton* chip : chips_) {
    // Deletion waits for the event loop, so until then the old chip must leave the layout and be
    // hidden, or it would take up space beside its replacement.
    wrap_->layout()->removeWidget(chip);
    chip->hide();
    chip->deleteLater();
  }
  // Emptied before the refill, so that chips() never hands out buttons waiting for deletion.
  chips_.clear();
  if (kind_ == SkyFilterDialogKind::timeOfDay) {
    for (const TimeFilterChip& chip : timeFilterChips(service_, this))
      chips_.push_back(new SkyFilterChipButton(chip, wrap_));
  } else {
    for (const PhaseFilterChip& chip : phaseFilterChips(service_, this))
      chips_.push_back(new SkyFilterChipButton(chip, wrap_));
  }
  for (SkyFilterChipButton* chip : chips_) {
    wrap_->layout()->addWidget(chip);
    // Qt keeps a child hidden when it is added to a parent that is already visible, so each new
    // chip is shown explicitly.
    chip->show();
  }
  wrap_->updateGeometry();
}

QCoro::Task<> showSkySearchFilterDialog(const QWidget* context, SkySearchService& service, SkyFilterDialogKind kind) {
  // The builder and the dialog hold the service by reference, so it must live until the sheet has
  // closed.
  co_await common::showAppBottomSheet(context, [&service, kind]() -> QWidget* {
    auto* dialog = new SkySearchFilterDialog(service, kind);
    // The raw pointer is sound because the callback is stored in the dialog it points to and goes
    // away with it.
    dialog->onDone = [dialog] { common::closeSheetOrPop(dialog); };
    return dialog;
  });
}

}  // namespace orvane::home
