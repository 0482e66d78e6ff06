/*
 * Runs the Moon exposure page: it reads the time, the place and the exposure settings, works out
 * the Moon's state and lays out one card from it. Changes from listeners, pickers and the forecast
 * all end in rebuild(), which makes a whole new card from state_ and the current inputs and drops
 * the old one. Until the first showing there is no card, and listeners do nothing. The first build
 * also queues the forecast request, whose answer comes back through applyForecastAtmosphere().
 * That request may outlast the page, so it checks a weak pointer before touching it.
 */
#include "planning/eclipse_planner/ui/moon_exposure_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "astronomy/engine/sun_shortcuts.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/view_message.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/cards/section_card.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_settings_rows.h"
#include "planning/eclipse_planner/ui/moon_exposure_card_parts.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QLabel* colouredLabel(QWidget* parent, const QString& text, double factor, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setFont(platform::ui::Theme::of(parent).font(factor));
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// The parameters are taken by value because references could dangle once the coroutine is
// suspended. The page is a raw pointer and may be used after the await only when alive has not
// expired.
QCoro::Task<> fetchAtmosphere(std::weak_ptr<bool> alive, MoonExposurePage* page, std::int64_t timeMs,
                              double latitude, double longitude) {
  // This copy of the hook lives in the coroutine frame, so it stays valid while the answer is
  // awaited. With no hook set, the page keeps the atmosphere it has.
  const auto fetch = eclipseForecastHooksPort.get().fetchAtmosphereEstimate;
  if (!fetch) co_return;
  const std::optional<AtmosphereEstimate> estimate = co_await fetch(timeMs, latitude, longitude);
  // A page closed before the answer ignores it; an empty answer changes nothing.
  if (alive.expired() || !estimate) co_return;
  page->applyForecastAtmosphere(*estimate);
}

}  // namespace

std::int64_t moonPageTimeMs() {
  return common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
}

ExposureTriple moonPageExposureForEv(double ev) {
  const auto& settings = common::exposureSettings();
  return solveExposureForEv(static_cast<int>(settings.iso.value()), ev, settings.aperture.value());
}

MoonExposurePage::MoonExposurePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("moonExposurePage"));
  // The tool card page scrolls it; the page is one column.
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // The stretch stays last: rebuild() inserts the card at index 0, ahead of it, which holds the
  // card at the top.
  layout_->addStretch(1);

  common::restoreExposureSettings();
  auto& settings = common::exposureSettings();
  auto& context = common::PlanningContext::instance();
  // Before the first showing there is nothing to refresh; showEvent() builds from whatever the
  // values are by then.
  const auto onInputsChanged = [this] {
    if (card_) rebuild();
  };
  listeners_.push_back(settings.aperture.addListener(onInputsChanged));
  listeners_.push_back(settings.iso.addListener(onInputsChanged));
  listeners_.push_back(context.clock().addListener(onInputsChanged));
  listeners_.push_back(context.place().addListener(onInputsChanged));
}

void MoonExposurePage::showEvent(QShowEvent* event) {
  // Built once shown: the messages and the theme come from the page's host.
  if (!card_) rebuild();
  QWidget::showEvent(event);
}

// Destroying alive_ along with the other members is what makes the weak pointer of a pending
// forecast request expire.
MoonExposurePage::~MoonExposurePage() = default;

void MoonExposurePage::pickSkyCondition(std::optional<SkyCondition> condition) {
  state_.skyCondition = condition;
  rebuild();
}

void MoonExposurePage::pickAltitude(double altitude) {
  state_.altitude = altitude;
  // Records that the altitude was picked by hand. It has to be set before rebuild(), which passes
  // the state to followMoonAltitude().
  state_.altitudeChosen = true;
  rebuild();
}

void MoonExposurePage::applyForecastAtmosphere(const AtmosphereEstimate& estimate) {
  state_.forecastAtmosphere = estimate;
  rebuild();
}

void MoonExposurePage::requestAtmosphere() {
  state_.forecastRequested = true;
  platform::runDetached(fetchAtmosphere(alive_, this, moonPageTimeMs(), common::readReferenceLatitude(),
                                        common::readReferenceLongitude()));
}

void MoonExposurePage::rebuild() {
  const auto& colors = platform::ui::Theme::of(this).colors();
  const std::int64_t t = moonPageTimeMs();
  const double latitude = common::readReferenceLatitude();
  const double longitude = common::readReferenceLongitude();
  const MoonIllumination moon = moonIlluminationAt(t);
  const double altitude = astro::moonAltitudeAt(t, latitude, longitude);
  // Two altitudes are in play from here on: the local one is where the Moon stands now and feeds
  // the card, while state_.altitude is what the wheel shows and the table is computed for.
  followMoonAltitude(state_, altitude);
  // The flag is raised before the timer fires, so another rebuild in the same turn queues no
  // second request. The request itself waits until this build is done, because its answer calls
  // rebuild() again.
  if (!state_.forecastRequested) {
    state_.forecastRequested = true;
    QTimer::singleShot(0, this, [this] { requestAtmosphere(); });
  }
  const AtmosphereEstimate atmosphere = moonPageAtmosphere(state_);
  currentPreset_ = nearestPhasePresetIndex(moon.phaseAngle);
  // No sample is taken with the Moon at 0° or lower, so neither the banner nor the eclipse's EV
  // appears then, even if an eclipse is under way.
  const std::optional<LunarEclipseSample> eclipse =
      altitude > 0 ? lunarEclipseSample(t, latitude, longitude, atmosphere.extinctionCoefficient,
                                        atmosphere.cloudDimmingEv)
                   : std::nullopt;

  auto* content = new QWidget(this);
  std::vector<QWidget*> children;
  if (eclipse) children.push_back(buildLunarEclipseBanner(content, *eclipse));
  // The values follow the field order of MoonNowInputs. The first three are all doubles, so a swap
  // would compile and give wrong settings.
  MoonNowInputs now{moon.illuminatedFraction,
                    moon.phaseAngle,
                    altitude,
                    common::viewMessage(this, kMoonPhasePresets[currentPreset_].labelKey),
                    atmosphere,
                    moonPageExposureForEv,
                    eclipse};
  children.push_back(buildMoonExposureCard(content, now));
  children.push_back(buildApertureIsoRow(content));
  children.push_back(buildMoonAltitudePicker(content, state_.altitude, [this](double value) {
    // The wheel reports from inside its own handler: rebuild after it returns.
    QTimer::singleShot(0, this, [this, value] { pickAltitude(value); });
  }));
  children.push_back(colouredLabel(content, common::viewMessage(this, "text_sky"), 0.85, colors.dimText));
  children.push_back(buildSkyConditionPicker(content, state_.skyCondition, [this](std::optional<SkyCondition> c) {
    QTimer::singleShot(0, this, [this, c] { pickSkyCondition(c); });
  }));
  if (atmosphere.heavyCloud) {
    auto* obscured = new QWidget(content);
    obscured->setObjectName(QStringLiteral("moonObscuredNote"));
    auto* line = new QHBoxLayout(obscured);
    line->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(obscured);
    icon->setPixmap(platform::ui::materialQIcon("cloud_off", colors.statusBad, 15).pixmap(15, 15));
    line->addWidget(icon, 0, Qt::AlignTop);
    line->addWidget(colouredLabel(obscured, common::viewMessage(this, "lunar_exposure_obscured"), 0.72,
                                  colors.statusBad),
                    1);
    children.push_back(obscured);
  }
  // The section card takes a flat list of widgets, so the space above the table has to be a widget
  // too.
  auto* gap = new QWidget(content);
  gap->setFixedHeight(10);
  children.push_back(gap);
  children.push_back(buildMoonExposureTableHeader(content));
  // The list is refilled in preset order, so entry i belongs to kMoonPhasePresets[i] and
  // currentPreset_ is an index into both.
  tableExposures_.clear();
  for (std::size_t i = 0; i < kMoonPhasePresets.size(); ++i) {
    const MoonPhasePreset& preset = kMoonPhasePresets[i];
    // The lit share of the disc follows from the phase angle: 0° gives 1 (full), 90° gives 0.5 and
    // 180° gives 0 (new).
    const double fraction = (std::cos(preset.phaseAngle * M_PI / 180) + 1) / 2;
    const double ev = moonEv(state_.altitude, preset.phaseAngle, fraction, atmosphere.extinctionCoefficient,
                             atmosphere.cloudDimmingEv);
    const ExposureTriple exposure = moonPageExposureForEv(ev);
    tableExposures_.push_back(exposure);
    children.push_back(buildMoonExposureTableRow(content, common::viewMessage(this, preset.labelKey), exposure,
                                                 i == currentPreset_));
  }
  children.push_back(colouredLabel(content, common::viewMessage(this, "lunar_exposure_note"), 0.72, colors.dimText));

  // Every part takes the card's width; the section card keeps others at their own.
  for (QWidget* child : children) {
    child->setSizePolicy(QSizePolicy::Expanding, child->sizePolicy().verticalPolicy());
  }
  common::widgets::SectionCardParams params;
  params.title = common::viewMessage(this, "lunar_exposure_title");
  params.infoText = common::viewMessage(this, "info_moon_exposure_body");
  params.icon = "brightness_2";
  QWidget* card = common::widgets::buildSectionCard(std::move(children), std::move(params), content);
  auto* wrap = new QVBoxLayout(content);
  wrap->setContentsMargins(0, 0, 0, 0);
  wrap->addWidget(card);
  if (card_) {
    layout_->removeWidget(card_);
    // Deletion is deferred because a rebuild can start from a widget inside the old card, such as
    // the aperture wheel through the settings listener, and that widget's handler still has to
    // return.
    card_->deleteLater();
  }
  card_ = content;
  layout_->insertWidget(0, card_);
}

}  // namespace orvane::planning
