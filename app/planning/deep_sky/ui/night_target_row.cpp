/*
 * Shows one ranked target as a header with thumbnail, texts and chips, and below it details that
 * unfold on demand. The details are built only when the row opens and are deleted once it has
 * closed completely. A single fade value from 0 to 1 drives both their opacity and their maximum
 * height through two listeners, which check for the details first because these may not exist.
 * Taps go out through the caller's actions, and the row opens or closes only when setExpanded is
 * called.
 */
#include "planning/deep_sky/ui/night_target_row.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <chrono>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/device/ink_row_head.h"
#include "planning/deep_sky/core/deep_sky_type_groups.h"
#include "planning/deep_sky/core/format_decimal_trimmed.h"
#include "planning/deep_sky/core/sky_names.h"
#include "planning/deep_sky/night_exposure_settings.h"
#include "planning/deep_sky/ui/deep_sky_filter_chip.h"
#include "planning/deep_sky/ui/deep_sky_thumbnail.h"
#include "planning/deep_sky/ui/image_credit_views.h"
#include "planning/deep_sky/ui/night_exposure_details_view.h"
#include "planning/deep_sky/ui/night_target_parts.h"
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "planning/deep_sky/ui/ports.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using namespace std::chrono_literals;
using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

std::optional<SkyNameLocale> skyNameLocaleOf(const common::AppLocalizations& messages) {
  const common::LocaleParts parts = common::parseLocaleName(messages.localeName());
  // A missing script or region becomes an empty string, so language pt with region BR and no
  // script gives "pt", "" and "BR".
  return SkyNameLocale{parts.language, parts.script.value_or(""), parts.region.value_or("")};
}

QColor dimText(const ThemeColors& colors) { return colors.dimText; }

}  // namespace

// Type and magnitude are always present, while constellation and size are added only when the
// object has them, so the line has two to four parts with two spaces between them.
QString nightTargetSubtitle(const common::AppLocalizations& messages, const common::DeepSkyObject& object) {
  QStringList parts;
  parts << QString::fromStdString(deepSkyTypeName(object.type));
  if (!object.constellation.empty()) {
    parts << QString::fromStdString(constellationLabel(skyNameLocaleOf(messages), object.constellation));
  }
  parts << QString::fromStdString(messages.formatMessage(
      "night_deep_sky_mag_value", {{"mag", formatDecimalTrimmed(object.magnitude.value_or(0), 1)}}));
  if (object.majorAxis) {
    parts << QString::fromStdString(
        messages.formatMessage("night_deep_sky_size_value", {{"size", formatDecimalTrimmed(*object.majorAxis, 0)}}));
  }
  return parts.join(QStringLiteral("  "));
}

NightTargetDetails::NightTargetDetails(std::shared_ptr<const common::AppLocalizations> messages,
                                       const NightTargetResult& result, NightExposureSettings& settings,
                                       const DeepSkyNightWindow& frame, HorizonProfileSource horizon, QWidget* parent)
    : QWidget(parent) {
  setObjectName("nightTargetDetails");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The altitude limit and the moonlight choice are read from the settings once, as the chart is
  // built. The chart comes first because the exposure view below takes it as an argument.
  auto* chart = new NightTimelineChart({.singleTarget = true,
                                        .minTargetAltitude = settings.minTargetAltitude(),
                                        .moonTimeCounts = settings.includeMoonlit(),
                                        .frame = frame,
                                        .targets = {nightTimelineTargetFor(this, result)}},
                                       this);
  column->addWidget(new NightExposureDetailsView(std::move(messages), result.object, settings, chart, false,
                                                 std::move(horizon), {}, this));
  // The object's names with its year-visibility entry.
  const DeepSkyTargetViewsPort& views = deepSkyTargetViewsPort.get();
  // The hook may be unset or return null. The gap is added only together with a widget, so no
  // blank strip is left under the exposure view.
  if (views.yearVisibilityCard) {
    if (QWidget* names = views.yearVisibilityCard(result.object, this)) {
      column->addSpacing(8);
      column->addWidget(names);
    }
  }
}

NightTargetRow::NightTargetRow(std::shared_ptr<const common::AppLocalizations> messages, NightTargetResult result,
                               NightExposureSettings& settings, DeepSkyNightWindow frame, bool expanded,
                               Actions actions, HorizonProfileSource horizon, QWidget* parent)
    : QWidget(parent),
      messages_(std::move(messages)),
      result_(std::move(result)),
      settings_(settings),
      frame_(std::move(frame)),
      horizon_(std::move(horizon)),
      expanded_(expanded),
      fade_({.duration = 180ms, .curve = platform::ui::curves::easeOutCubic}) {
  setObjectName("nightTargetRow");
  const common::AppLocalizations& texts = *messages_;
  const common::DeepSkyObject& object = result_.object;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(0);

  // The head's tap and the chevron's tap run separate actions: onSelect here, onToggleExpanded
  // below.
  header_ = new common::InkRowHead(std::move(actions.onSelect), 8, this);

  header_->setObjectName("nightTargetHeader");
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->setSpacing(0);
  headerRow->addWidget(new DeepSkyThumbnail(object), 0, Qt::AlignTop);
  headerRow->addSpacing(10);
  auto* textColumn = new QVBoxLayout;
  textColumn->setSpacing(0);
  textColumn->addWidget(new common::ThemedText(QString::fromStdString(deepSkyDisplayTitle(skyNameLocaleOf(texts), object)),
                                                 {.weight = 700, .maxLines = 2}));
  textColumn->addWidget(
      new common::ThemedText(nightTargetSubtitle(texts, object), {.sizeFactor = 0.85, .color = dimText, .maxLines = 2}));
  textColumn->addSpacing(3);
  auto* chips = new QWidget;
  chips->setObjectName("nightTargetChips");
  auto* wrap = new common::WrapLayout(chips, 8, 4);
  for (const SummaryChipSpec& chip : nightTargetSummaryChips(texts, result_)) {
    // The colour is captured by value, because the chip keeps this function after the loop
    // variable has gone.
    wrap->addWidget(new SummaryChip(chip.icon, chip.text, [colour = chip.colour](const ThemeColors& colors) {
      return summaryChipColour(colors, colour);
    }));
  }
  // Comes after the summary chips and holds its own copy of the object, from which the colour is
  // worked out for whichever theme is current.
  wrap->addWidget(new SummaryChip("filter_alt", QString::fromStdString(texts.message(filterAdviceFor(object.type).labelKey)),
                              [object](const ThemeColors& colors) {
    return filterAdviceColour(colors, object);
  }));
  textColumn->addWidget(chips);
  headerRow->addLayout(textColumn, 1);
  headerRow->addSpacing(8);
  // The tap only runs the caller's action; expanded_ and the chevron's direction change in
  // setExpanded.
  chevron_ = new common::ExpandableSectionHeader(expanded_, std::move(actions.onToggleExpanded));
  headerRow->addWidget(chevron_, 0, Qt::AlignVCenter);
  column->addWidget(header_);

  column->addWidget(makeImageCreditChip(object, this), 0, Qt::AlignLeft);

  fadeListener_ = fade_.addListener([this] {
    if (!details_) return;
    // The cast relies on showDetails having installed an opacity effect on the details before the
    // fade moves.
    static_cast<QGraphicsOpacityEffect*>(details_->graphicsEffect())->setOpacity(fade_.value());
    // The height is worked out anew at each step for the current width, taken as at least 1. A
    // full height of 301 at fade 0.5 gives 150.5, rounded up to 151.
    const int full = details_->layout()->totalHeightForWidth(std::max(1, width()));
    details_->setMaximumHeight(static_cast<int>(std::ceil(full * fade_.value())));
  });
  fadeStatusListener_ = fade_.addStatusListener([this](platform::ui::AnimationStatus status) {
    if (!details_) return;
    if (status == platform::ui::AnimationStatus::completed) {
      // Fully shown, the details may grow again (their plan arrives later).
      details_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else if (status == platform::ui::AnimationStatus::dismissed) {
      // Deletion waits for the event loop, as this runs inside the animation's callback. Clearing
      // the pointer at once stops the listeners from touching the old widget and lets the next
      // opening build a new one.
      details_->deleteLater();
      details_ = nullptr;
    }
  });
  // A row that starts open skips the animation. The details must exist before the value is set,
  // and the height cap is then lifted directly so that they can grow later.
  if (expanded_) {
    showDetails();
    fade_.setValue(1);
    details_->setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

NightTargetRow::~NightTargetRow() = default;

void NightTargetRow::showDetails() {
  // Details left from an unfinished closing are kept, so reopening midway does not add a second
  // set.
  if (details_) return;
  details_ = new NightTargetDetails(messages_, result_, settings_, frame_, horizon_, this);
  auto* effect = new QGraphicsOpacityEffect(details_);
  // Starts at the current fade value, so details made while the fade is at 0 do not flash up
  // before the first step.
  effect->setOpacity(fade_.value());
  details_->setGraphicsEffect(effect);
  static_cast<QVBoxLayout*>(layout())->addWidget(details_);
}

void NightTargetRow::setExpanded(bool expanded) {
  // Repeated calls with the same state leave a running fade alone.
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  chevron_->setExpanded(expanded);
  if (expanded) {
    // Built before the fade starts, so that the listeners have a widget to act on from the first
    // step.
    showDetails();
    fade_.forward();
  } else {
    // The details stay in the layout while they shrink and are removed by the status listener once
    // the fade is dismissed.
    fade_.reverse();
  }
}

}  // namespace orvane::planning
