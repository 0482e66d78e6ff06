/*
 * Shows one shower's rates and radiant for a fixed place and time, and lets the user set how long
 * meteor trails gather. The row works out its figures once, in its constructor, and places the
 * picker beneath them. The picker keeps no copy of the switch or the span: user input writes to
 * two notifiers owned elsewhere, and their listeners bring the controls back in line with the
 * stored values. Those notifiers and the localizations are held by reference, so they must outlive
 * the picker.
 */
#include "planning/meteors/ui/meteor_radiant_row.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "common/context/location_service.h"
#include "common/format/small_values.h"
#include "common/format/value_formatters.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_panel_rules.h"
#include "planning/meteors/meteor_texts.h"
#include "planning/meteors/ui/meteor_showers_panel.h"

namespace orvane::planning {

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// fromRgba keeps the alpha of the packed value; the plain QColor constructor from a QRgb would
// drop it and make translucent palette colours opaque.
QColor paletteColour(common::ArgbColor colour) { return QColor::fromRgba(colour.value); }

// An empty choice stands for the whole night. A choice of 2 gives just the hours text for 2, while
// an empty choice with a night of 9.5 hours gives the all-night text, a dot and the hours text for
// 9.5. When the night length is unknown, the all-night text stands alone.
std::string choiceLabel(const common::AppLocalizations& messages, const std::optional<double>& choice,
                        const std::optional<double>& nightHours) {
  const auto hoursText = [&messages](double hours) {
    return messages.formatMessage("meteor_accum_hours", {{"hours", accumulationHoursNumber(hours)}});
  };
  if (choice) return hoursText(*choice);
  std::string label = messages.message("meteor_accum_all_night");
  if (nightHours) label += "  ·  " + hoursText(*nightHours);
  return label;
}

// Bars rising left to right, the first `count` of three lit.
class ActivityBars : public QWidget {
 public:
  explicit ActivityBars(int count) : count_(count) {
    setObjectName("meteorActivityBars");
    setFixedSize(18, 16);
  }
  int count() const { return count_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor accent = paletteColour(common::currentPalette().accent);
    for (int i = 0; i < 3; ++i) {
      QColor colour = accent;
      // With a count of 2, bars 0 and 1 keep the full accent and bar 2 fades to a quarter of its
      // opacity. A count of 0 dims all three, and 3 or more lights them all.
      if (i >= count_) colour.setAlphaF(0.25);
      painter.setBrush(colour);
      // The heights come to 6, 11 and 16, so the last bar just fills the fixed widget height of
      // 16. Each bar is 4 wide on a step of 6 and hangs from the bottom edge through height() - h.
      const double h = 6 + 5 * i;
      painter.drawRoundedRect(QRectF(i * 6, height() - h, 4, h), 1.5, 1.5);
    }
  }

 private:
  int count_;
};

// A small dimmed label over a bold value, both at most two lines; tappable
// when given an action.
class ValueTile : public QWidget {
 public:
  ValueTile(const QString& label, const QString& value, QColor valueColour, std::function<void()> onTap)
      : onTap_(std::move(onTap)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(2);
    column->addWidget(new common::ThemedText(
        label, {.sizeFactor = 0.72, .color = [](const auto& c) { return c.dimText; }, .maxLines = 2}));
    auto* shown = new common::ThemedText(
        value, {.sizeFactor = 1.05, .weight = 700, .color = [valueColour](const auto&) { return valueColour; },
                .maxLines = 2});
    shown->setObjectName("tileValue");
    column->addWidget(shown);
    // An empty action makes a display-only tile: it keeps the normal cursor and ignores releases.
    if (onTap_) setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(paletteColour(common::currentPalette().surface));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The release must land inside the tile, so dragging off it before letting go cancels the tap.
    if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

MeteorAccumulationPicker::MeteorAccumulationPicker(const common::AppLocalizations& messages, double latitude,
                                                   double longitude, const base::DateTime& reference,
                                                   platform::ValueNotifier<bool>& accumulate,
                                                   platform::ValueNotifier<std::optional<double>>& hours,
                                                   QWidget* parent)
    : QWidget(parent), messages_(messages), accumulate_(accumulate), hours_(hours) {
  setObjectName("meteorAccumulationPicker");
  const std::optional<double> nightHours = nightLengthHours(base::ZonedDateTime(reference), latitude, longitude);
  // The drop-down entries are added in the order of choices_, one for each. choose() and
  // showValues() rely on this to use an entry's index as an index into choices_, so neither list
  // may be sorted or filtered alone.
  choices_ = meteorAccumulationChoices(nightHours);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  toggle_ = new QCheckBox;
  toggle_->setObjectName("accumulateToggle");
  auto* label = new common::ThemedText(qText(messages_.message("text_accumulate")),
                                       {.sizeFactor = 0.85, .weight = 600, .color = [this](const auto& c) {
                                          // The colour is worked out from accumulate_ whenever
                                          // this function is called, so the listener below needs
                                          // only to request a repaint of the label.
                                          return accumulate_.value() ? c.text : c.dimText;
                                        }});
  label->setObjectName("accumulateLabel");
  row->addWidget(toggle_, 0, Qt::AlignVCenter);
  row->addWidget(label, 0, Qt::AlignVCenter);
  row->addStretch(1);
  dropDown_ = new QComboBox;
  dropDown_->setObjectName("accumulationHours");
  for (const std::optional<double>& choice : choices_) {
    dropDown_->addItem(qText(choiceLabel(messages_, choice, nightHours)));
    dropDown_->setItemData(dropDown_->count() - 1, QSize(0, 40), Qt::SizeHintRole);
  }
  row->addWidget(dropDown_);

  // clicked and activated fire on user action only, not on setChecked or setCurrentIndex.
  // showValues() can therefore update both controls without writing back to the notifiers and
  // starting a loop.
  connect(toggle_, &QCheckBox::clicked, this, [this] { accumulate_.setValue(!accumulate_.value()); });
  connect(dropDown_, &QComboBox::activated, this, [this](int index) { choose(index); });
  listening_.push_back(accumulate_.addListener([this, label] {
    label->update();
    showValues();
  }));
  listening_.push_back(hours_.addListener([this] { showValues(); }));
  // Listeners report later changes only, so the stored values have to be put into the new controls
  // once by hand.
  showValues();

  // A span the night no longer offers falls back to all night once this
  // frame is drawn, unless it changed to one on offer meanwhile.
  if (hours_.value() && !selectedAccumulationChoice(choices_, hours_.value())) {
    // Writing to hours_ directly here would notify its listeners while this widget is still being
    // constructed. The zero timer puts the write off until control is back in the event loop, and
    // by then the picker may have been deleted.
    QPointer<MeteorAccumulationPicker> guard(this);
    QTimer::singleShot(0, this, [guard] {
      if (!guard) return;
      // An empty hours_ already means all night, so only a set span without a matching choice is
      // cleared. A stored 6 on a night that offers just 1, 2 and 4 ends up empty.
      if (guard->hours_.value() && !selectedAccumulationChoice(guard->choices_, guard->hours_.value())) {
        guard->hours_.setValue(std::nullopt);
      }
    });
  }
}

// The listeners capture this and the label. Clearing them here ends the calls before the base
// class destructor deletes the child widgets.
MeteorAccumulationPicker::~MeteorAccumulationPicker() { listening_.clear(); }

// An index outside choices_, such as the -1 Qt uses for no entry, changes nothing. The span is
// stored before accumulation is switched on, so a listener of accumulate_ already finds the new
// span in hours_.
void MeteorAccumulationPicker::choose(int index) {
  if (index < 0 || index >= static_cast<int>(choices_.size())) return;
  hours_.setValue(choices_[static_cast<std::size_t>(index)]);
  accumulate_.setValue(true);
}

void MeteorAccumulationPicker::showValues() {
  toggle_->setChecked(accumulate_.value());
  // When nothing matches the stored span, the result is empty and equals the all-night entry. The
  // drop-down thus shows all night even before the delayed reset in the constructor has run.
  const std::optional<double> selected = selectedAccumulationChoice(choices_, hours_.value());
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    if (choices_[i] == selected) dropDown_->setCurrentIndex(static_cast<int>(i));
  }
  const common::ThemePalette& palette = common::currentPalette();
  const QColor tint = accumulate_.value() ? paletteColour(palette.accent) : paletteColour(palette.dimText);
  dropDown_->setStyleSheet(QStringLiteral("QComboBox { color: %1; }").arg(tint.name()));
}

// The shower pointer is dereferenced at once and must not be null. The radiant and rates belong to
// inputs.reference and are not refreshed afterwards; another time or place needs a new row.
MeteorRadiantRow::MeteorRadiantRow(const common::AppLocalizations& messages, MeteorRadiantRowInputs inputs,
                                   platform::ValueNotifier<bool>& accumulate,
                                   platform::ValueNotifier<std::optional<double>>& hours,
                                   std::function<void(double altitude, double azimuth)> aimCameraAt, QWidget* parent)
    : QWidget(parent), aimCameraAt_(std::move(aimCameraAt)) {
  setObjectName("meteorRadiantRow");
  const MeteorShowerRecord& shower = *inputs.shower;
  radiant_ = computeRadiantPosition(shower, inputs.reference, inputs.latitude, inputs.longitude);

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* column = new QVBoxLayout;
  column->setSpacing(8);
  outer->addLayout(column, 1);
  // The button is created before the branch because both layouts use it: at the end of the header,
  // or at the top right beside the tiles when there is no header.
  auto* close = new common::RoundIconButton("chevron_right", inputs.onClose, {.iconSize = 20});
  close->setObjectName("meteorRadiantClose");
  if (inputs.showHeader) {
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new ActivityBars(meteorActivityBarCount(shower.peakZhr)));
    header->addWidget(new common::ThemedText(qText(meteorShowerName(shower, messages)), {.weight = 700}), 1);
    header->addWidget(close);
    column->addLayout(header);
  } else {
    outer->addWidget(close, 0, Qt::AlignTop);
  }

  const MoonCondition moon = moonConditionAtPeak(shower, inputs.year);
  // The tile prints the plain peak rate, but its colour follows the rate left after moonlight in
  // the given year. With a peak of 100 and a factor of 0.5 it reads 100 in the colour for 50.
  const QColor rateColour = effectiveZhrColour(shower.peakZhr * moonConditionRateFactor(moon));
  // Unlike the place and time, the sky brightness does not come from inputs; it is read from the
  // location service at the moment the row is built.
  const double zhrNow = visibleHourlyRate(shower, inputs.reference, common::LocationService::instance().skyBrightness,
                                          inputs.latitude, inputs.longitude);
  const QColor textColour = paletteColour(common::currentPalette().text);
  // An altitude of exactly 0 counts as below the horizon, matching the test in
  // radiantTileTappable(). The compass point is taken from the unrounded azimuth, so 134.6 prints
  // as 135° but is looked up as 134.6.
  const QString radiantText =
      radiant_.altitude > 0
          ? qText(common::formatSignedWholeDegrees(radiant_.altitude) + ", " +
                  std::to_string(static_cast<long long>(std::lround(radiant_.azimuth))) + "° (" +
                  common::compassPointAbbrev(radiant_.azimuth) + ")")
          : qText(messages.message("meteor_below_horizon"));
  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(8);
  auto* zhr = new ValueTile(qText(messages.message("meteor_zhr")),
                            QString::number(std::lround(shower.peakZhr)), rateColour, {});
  zhr->setObjectName("zhrTile");
  auto* now = new ValueTile(qText(messages.message("meteor_zhr_now")), QString::number(std::lround(zhrNow)),
                            textColour, {});
  now->setObjectName("zhrNowTile");
  QPointer<MeteorRadiantRow> guard(this);
  auto* radiant = new ValueTile(qText(messages.message("meteor_radiant_label")), radiantText, textColour,
                                [guard] {
                                  if (guard) guard->tapRadiant();
                                });
  radiant->setObjectName("radiantTile");
  tiles->addWidget(zhr, 2);
  tiles->addWidget(now, 2);
  tiles->addWidget(radiant, 3);
  column->addLayout(tiles);

  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  // HexArgb writes the alpha into the style sheet colour; the default name() leaves it out and
  // would draw the faint line at full strength.
  divider->setStyleSheet(QStringLiteral("color: %1;").arg(paletteColour(common::faintBorder()).name(QColor::HexArgb)));
  column->addWidget(divider);
  column->addWidget(
      new MeteorAccumulationPicker(messages, inputs.latitude, inputs.longitude, inputs.reference, accumulate, hours));
}

// The camera callback may be empty, in which case the direction is still shown but a tap has no
// effect. tapRadiant() repeats this check, so it can be called in either case.
bool MeteorRadiantRow::radiantTileTappable() const { return radiant_.altitude > 0 && aimCameraAt_ != nullptr; }

void MeteorRadiantRow::tapRadiant() {
  if (radiantTileTappable()) aimCameraAt_(radiant_.altitude, radiant_.azimuth);
}

}  // namespace orvane::planning
