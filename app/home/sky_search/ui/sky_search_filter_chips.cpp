#include "home/sky_search/ui/sky_search_filter_chips.h"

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
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr int kChipGap = 7;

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

// The lit part of the Moon's disc for a phase angle (0 full, 180 new), lit on
// the right while waxing (angles below 180), on the left while waning.
void paintMoonGlyph(QPainter& p, const QRectF& disc, double phaseAngle, const QColor& lit, const QColor& dark) {
  p.setPen(Qt::NoPen);
  p.setBrush(dark);
  p.drawEllipse(disc);
  const double a = phaseAngle * std::numbers::pi / 180.0;
  const double terminator = std::cos(a);  // 1 full, −1 new: the terminator's half-width in radii
  const bool waxing = std::fmod(phaseAngle + 360.0, 360.0) < 180.0;
  const QPointF c = disc.center();
  const double r = disc.width() / 2;
  QPainterPath path;
  // The lit limb: a half circle on the lit side.
  path.moveTo(c.x(), c.y() - r);
  path.arcTo(disc, 90, waxing ? -180 : 180);
  // Back along the terminator, an ellipse of half-width r·|cos a|.
  const QRectF ellipse(c.x() - r * std::abs(terminator), c.y() - r, 2 * r * std::abs(terminator), 2 * r);
  const bool bulgesOut = terminator > 0;  // gibbous: past the middle
  path.arcTo(ellipse, 270, (waxing == bulgesOut) ? -180 : 180);
  path.closeSubpath();
  p.setBrush(lit);
  p.drawPath(path);
}

}  // namespace

QString skySearchText(const QWidget* context, const char* key) {
  try {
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
    case SkyTimeFilter::night:
    case SkyTimeFilter::beforeMidnight:
    case SkyTimeFilter::afterMidnight:
      return QColor(0x6B, 0x71, 0x80);
  }
  return QColor(0x6B, 0x71, 0x80);
}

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

QSize SkyFilterChipButton::sizeHint() const {
  QFont f = platform::ui::Theme::of(this).font(1.0, selected_ ? 700 : 500);
  const QFontMetrics metrics(f);
  return {12 + glyph_ + 6 + metrics.horizontalAdvance(label_) + 12, std::max(32, glyph_ + 14)};
}

void SkyFilterChipButton::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(selected_ ? colours.accent : colours.border, 1));
  p.setBrush(selected_ ? colours.accentSoft : colours.surfaceAlt);
  p.drawRoundedRect(frame, frame.height() / 2, frame.height() / 2);
  const QRectF mark(12, (height() - glyph_) / 2.0, glyph_, glyph_);
  switch (mark_) {
    case Mark::dot:
      p.setPen(Qt::NoPen);
      p.setBrush(colour_);
      p.drawEllipse(mark);
      break;
    case Mark::clock:
      p.drawPixmap(mark.toRect(), platform::ui::materialQIcon("schedule", selected_ ? colours.accent : colours.dimText,
                                                               glyph_)
                                      .pixmap(glyph_, glyph_));
      break;
    case Mark::moon:
      paintMoonGlyph(p, mark, phaseAngle_, QColor(0xEE, 0xEE, 0xE6), QColor(0x3A, 0x3F, 0x4E));
      break;
  }
  p.setFont(platform::ui::Theme::of(this).font(1.0, selected_ ? 700 : 500));
  p.setPen(selected_ ? colours.accent : colours.text);
  p.drawText(QRectF(mark.right() + 6, 0, width() - mark.right() - 6, height()), Qt::AlignVCenter | Qt::AlignLeft,
             label_);
}

void SkyFilterChipButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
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
  retranslate();
  listening_ = service_.addListener([this] { rebuildChips(); });
}

bool SkySearchFilterDialog::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange) retranslate();
  return QWidget::event(event);
}

void SkySearchFilterDialog::retranslate() {
  title_->setText(
      skySearchText(this, kind_ == SkyFilterDialogKind::timeOfDay ? "text_time_of_day" : "text_moon_phase"));
  static_cast<QPushButton*>(clear_)->setText(skySearchText(this, "action_clear"));
  static_cast<QPushButton*>(done_)->setText(skySearchText(this, "action_done"));
  rebuildChips();
}

void SkySearchFilterDialog::rebuildChips() {
  // A tap that toggled a filter may still be running in the old chip.
  for (SkyFilterChipButton* chip : chips_) {
    wrap_->layout()->removeWidget(chip);
    chip->hide();
    chip->deleteLater();
  }
  chips_.clear();
  if (kind_ == SkyFilterDialogKind::timeOfDay) {
    for (const TimeFilterChip& chip : timeFilterChips(service_, this)) chips_.push_back(new SkyFilterChipButton(chip, wrap_));
  } else {
    for (const PhaseFilterChip& chip : phaseFilterChips(service_, this)) chips_.push_back(new SkyFilterChipButton(chip, wrap_));
  }
  for (SkyFilterChipButton* chip : chips_) {
    wrap_->layout()->addWidget(chip);
    chip->show();
  }
  wrap_->updateGeometry();
}

QCoro::Task<> showSkySearchFilterDialog(const QWidget* context, SkySearchService& service, SkyFilterDialogKind kind) {
  co_await common::showAppBottomSheet(context, [&service, kind]() -> QWidget* {
    auto* dialog = new SkySearchFilterDialog(service, kind);
    dialog->onDone = [dialog] { common::closeSheetOrPop(dialog); };
    return dialog;
  });
}

}  // namespace orvane::home
