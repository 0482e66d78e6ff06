/*
 * Shows the alerts of a transit as marker chips above a strip, with a pointer that follows the
 * capture engine. A tapped chip reports its marker and may open a picker, whose changes are handed
 * out through onLeads with both leads. The leads and the span stay as they were at construction,
 * so changed leads appear only in a newly made timeline. The pointer's position is not stored: a
 * tick repaints its row, which asks pointerLeft() for the engine's state at that moment.
 */
#include "aerospace/station_transits/ui/alert_timeline.h"

#include "aerospace/station_transits/core/transit_capture_timing.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/format/view_format_context.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/value_picker.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

using M = TransitAlertMarker;
// Chips, labels and widths are all filled in this order, and chip() indexes by the enum's numeric
// value, so the order here has to agree with the enum's.
constexpr std::array<M, 3> kMarkers{M::ready, M::warmup, M::press};

// A marker chip: its label centred in a fixed-width rounded box.
class MarkerChip final : public QAbstractButton {
 public:
  MarkerChip(QString label, int width, QWidget* parent) : QAbstractButton(parent), width_(width) {
    setText(std::move(label));
    setFixedSize(width, 26);
  }
  // Plain fields read by paintEvent(). Setting one schedules no repaint, so whoever changes it
  // must see to an update().
  bool selected = false;
  bool editable = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& c = platform::ui::Theme::of(this).colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = c.surface, border = c.border, ink = c.text;
    if (selected) {
      fill = c.accent;
      border = c.accent;
      ink = c.accentInk;
    } else if (!editable) {
      border.setAlphaF(border.alphaF() * 0.5);
      ink = c.dimText;
    }
    p.setPen(QPen(border, 0.8));
    p.setBrush(fill);
    // The 0.4 inset is half the pen width and keeps the outline inside the widget; the 2.4 inset
    // leaves a box 21.2 high in the 26 high chip.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.4, 2.4, -0.4, -2.4), 10, 10);
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(rect(), Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, width_ - 6));
  }

 private:
  int width_;
};

// The strip: the span before the warm-up, the warm-up and the capture, in
// the border colour, dimText and dimText over the border.
class TimelineStrip final : public QWidget {
 public:
  TimelineStrip(const AlertTimelineSpan& span, QWidget* parent) : QWidget(parent), span_(span) { setFixedHeight(22); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& c = platform::ui::Theme::of(this).colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const QRectF bar(0, 7, w, 8);
    QPainterPath clip;
    clip.addRoundedRect(bar, 4, 4);
    // The clip rounds the outer ends of the three fills together, so each can be drawn as a plain
    // rectangle.
    p.setClipPath(clip);
    p.fillRect(bar, c.border);
    QColor warm = c.dimText;
    warm.setAlphaF(0.45);
    // With a width of 200, warmupFraction 0.6 and captureFraction 0.8, the warm-up fills 120 to
    // 160 and the capture 160 to 200. The colour is translucent, so the border fill beneath shows
    // through.
    p.fillRect(QRectF(span_.warmupFraction * w, 7, (span_.captureFraction - span_.warmupFraction) * w, 8), warm);
    p.fillRect(QRectF(span_.captureFraction * w, 7, (1 - span_.captureFraction) * w, 8), c.dimText);
    // The mark at the capture start runs from 3 to 19, beyond the bar's 7 to 15, and would be cut
    // off by the clip.
    p.setClipping(false);
    p.setPen(QPen(c.dimText, 1.5));
    p.drawLine(QPointF(span_.captureFraction * w, 3), QPointF(span_.captureFraction * w, 19));
  }

 private:
  AlertTimelineSpan span_;
};

// The pointer row: an upward arrow under the strip while an engine runs.
class PointerRow final : public QWidget {
 public:
  explicit PointerRow(std::function<std::optional<double>()> left, QWidget* parent)
      : QWidget(parent), left_(std::move(left)) {
    setFixedHeight(12);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Asked anew at each paint, so an update() is enough to move the arrow.
    const std::optional<double> left = left_();
    if (!left) return;
    QPainter p(this);
    p.setFont(platform::ui::materialIconFont(28));
    p.setPen(platform::ui::Theme::of(this).colors().accent);
    // The 28 high box starts at -9, which puts its centre at 5 within the 12 high row; the
    // overhang is cut off by the widget's edge.
    p.drawText(QRectF(*left, -9, 28, 28), Qt::AlignCenter, platform::ui::materialIcon("arrow_drop_up"));
  }

 private:
  std::function<std::optional<double>()> left_;
};

std::int64_t wholeSeconds(base::Duration d) { return d.inSeconds(); }

}  // namespace

// span_ is computed from params_, not from the moved-from argument, so params_ has to stay
// declared before span_.
AlertTimeline::AlertTimeline(AlertTimelineParams params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      span_(alertTimelineSpan(wholeSeconds(params_.readyLead), wholeSeconds(params_.warmupLead),
                              wholeSeconds(params_.captureDuration))) {
  // Built before the first tick is arranged, because a tick uses pointerRow_.
  build();
  scheduleTick();
}

// The pointer moves once a second while an engine is shown; the handle ends
// the ticks with the view.
void AlertTimeline::scheduleTick() {
  // Each tick arranges the next and stores its handle over the last one. Ticks go on without an
  // engine but then repaint nothing.
  ticker_ = platform::ui::AnimationClock::current().callAfter(std::chrono::seconds(1), [this] {
    if (params_.engine) pointerRow_->update();
    scheduleTick();
  });
}

AlertTimeline::~AlertTimeline() = default;

void AlertTimeline::build() {
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  chipRow_ = new QWidget(this);
  chipRow_->setFixedHeight(26);
  const std::array<QString, 3> labels{QString::fromStdString(messages.stationTransitsShootReady()),
                                      QString::fromStdString(messages.stationTransitsShootWarmup()),
                                      QString::fromStdString(messages.stationTransitsShootPress())};
  for (std::size_t i = 0; i < 3; ++i) {
    auto* chip = new MarkerChip(labels[i], static_cast<int>(kAlertChipWidths[i]), chipRow_);
    // A timeline that is not editable highlights no chip, and its disabled chips send no clicks.
    chip->selected = params_.editable && params_.selectedMarker == kMarkers[i];
    chip->editable = params_.editable;
    chip->setEnabled(params_.editable);
    connect(chip, &QAbstractButton::clicked, this, [this, m = kMarkers[i]] { tapChip(m); });
    chips_[i] = chip;
  }
  column->addWidget(chipRow_);
  pickerRow_ = new QWidget(this);
  auto* pickerColumn = new QVBoxLayout(pickerRow_);
  pickerColumn->setContentsMargins(0, 0, 0, 0);
  pickerColumn->setSpacing(0);
  auto* close = new QPushButton(platform::ui::materialIcon("close"), pickerRow_);
  close->setObjectName("leadPickerClose");
  close->setFont(platform::ui::materialIconFont(16));
  close->setFixedSize(24, 24);
  close->setFlat(true);
  connect(close, &QPushButton::clicked, this, [this] { closePicker(); });
  pickerColumn->addWidget(close, 0, Qt::AlignRight);
  column->addWidget(pickerRow_);
  // The row starts hidden with only its close button; tapChip() adds a picker when a marker is
  // opened.
  pickerRow_->hide();
  strip_ = new TimelineStrip(span_, this);
  column->addWidget(strip_);
  // The column has no margins, so this row is as wide as the timeline and the position
  // pointerLeft() derives from width() fits it.
  pointerRow_ = new PointerRow([this] { return pointerLeft(); }, this);
  column->addWidget(pointerRow_);
}

void AlertTimeline::tapChip(TransitAlertMarker marker) {
  if (!params_.editable) return;
  if (params_.onMarker) params_.onMarker(marker);
  // Without onLeads a tap only reports its marker: the highlight stays as it was and no picker
  // opens.
  if (!params_.onLeads) return;
  openMarker_ = openMarkerAfterTap(openMarker_, marker);
  for (std::size_t i = 0; i < 3; ++i) static_cast<MarkerChip*>(chips_[i])->selected = kMarkers[i] == marker;
  // No open marker after the tap means the picker is to close; the tapped chip stays highlighted.
  if (!openMarker_) {
    closePicker();
    return;
  }
  if (picker_) {
    picker_->deleteLater();
    // Cleared at once, so leadPicker() does not return a widget that is waiting for deletion.
    picker_ = nullptr;
  }
  pickerRow_->setVisible(true);
  // Each picker is made for its marker, so switching markers builds a new one.
  common::ValuePickerParams<int> p;
  // onLeads takes both leads, so each picker passes on the other one as read here: with a warm-up
  // of 30 s, picking 90 in the ready picker calls onLeads with 90 s and 30 s.
  const auto ready = static_cast<int>(wholeSeconds(params_.readyLead));
  const auto warmup = static_cast<int>(wholeSeconds(params_.warmupLead));
  if (*openMarker_ == M::ready) {
    p.values.assign(kReadyLeadChoices.begin(), kReadyLeadChoices.end());
    // Limits only the picker's starting value: a lead of 200 s starts at 180, and onLeads is not
    // called for it here.
    p.value = std::clamp(ready, 60, 180);
    p.labelOf = [locale = common::formatContextOf(this).localeName](const int& s) {
      return QString::fromStdString(common::l10n::formatCompactDuration(base::Duration::seconds(s), locale, true));
    };
    p.onChanged = [this, warmup](const int& s) {
      params_.onLeads(base::Duration::seconds(s), base::Duration::seconds(warmup));
    };
  } else {
    p.values.assign(kWarmupLeadChoices.begin(), kWarmupLeadChoices.end());
    p.value = std::clamp(warmup, 20, 40);
    p.labelOf = [](const int& s) { return QString::number(s) + QStringLiteral("s"); };
    p.onChanged = [this, ready](const int& s) {
      params_.onLeads(base::Duration::seconds(ready), base::Duration::seconds(s));
    };
  }
  picker_ = new common::ValuePicker<int>(std::move(p), pickerRow_);
  pickerRow_->layout()->addWidget(picker_);
  update();
}

void AlertTimeline::closePicker() {
  // Resets the marker too, so the next tap starts with nothing open.
  openMarker_.reset();
  if (picker_) {
    picker_->deleteLater();
    picker_ = nullptr;
  }
  pickerRow_->setVisible(false);
  update();
}

QAbstractButton* AlertTimeline::chip(TransitAlertMarker marker) const {
  return chips_[static_cast<std::size_t>(marker)];
}

std::optional<double> AlertTimeline::pointerLeft() const {
  // A span of zero length has no place for a pointer, as a missing engine has none.
  if (!params_.engine || span_.totalSeconds == 0) return std::nullopt;
  const TransitCaptureEngine& e = *params_.engine;
  const double toStart = e.secondsToCaptureStart();
  // Decided by the display phase, which also takes in the time left and the warm-up lead, so an
  // engine that is not idle itself can still have no pointer.
  if (displayPhaseOf(e.phase, toStart, e.settings.warmupLead) == TransitDisplayPhase::idle) return std::nullopt;
  const auto fraction = alertPointerFraction(span_, wholeSeconds(params_.readyLead), toStart);
  if (!fraction) return std::nullopt;
  return alertPointerLeft(*fraction, width());
}

void AlertTimeline::placeChips() {
  // The chips are in no layout and are moved by hand; their left edges are cut to whole pixels.
  const auto lefts = alertChipLefts(span_, chipRow_->width());
  for (std::size_t i = 0; i < 3; ++i) chips_[i]->move(static_cast<int>(lefts[i]), 0);
}

void AlertTimeline::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChips();
}

void AlertTimeline::paintEvent(QPaintEvent* event) {
  // Places the chips again for the width the row has by now. Moving a chip to where it already is
  // does nothing, so this does not cause endless repaints.
  placeChips();
  QWidget::paintEvent(event);
}

}  // namespace orvane::aerospace
