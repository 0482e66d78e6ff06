/*
 * Makes the panels around the launch's visibility map: mode chips, precision badge, colour legend
 * and the embedded web view. A panel reads the page's inputs once, in its constructor, and has no
 * setter for them, so a changed mode, time or result shows only in a newly built panel. Taps
 * travel the other way, through the inputs' callbacks; the chips go back to the state they were
 * built with and leave the change to the page. The badge and the legend paint themselves on one
 * shared card, with sizes that must agree with those in their height calculations.
 */
#include "aerospace/rockets/ui/rocket_visibility_panels.h"

#include <QHBoxLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <QPainterPath>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "aerospace/rockets/core/passivation_time.h"
#include "aerospace/rockets/core/rocket_trajectory_tables.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/theme_state.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "platform/web/web_page_host.h"

namespace orvane::aerospace {

namespace {

// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 with opacity
// 0.55 comes out at 0.275.
QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(colour.alphaF() * opacity);
  return colour;
}

// A choice chip: filled with the accent's soft tone when selected, outlined otherwise.
QPushButton* choiceChip(const QString& label, bool selected, QWidget* parent) {
  auto* chip = new QPushButton(label, parent);
  // A checkable button flips itself on a click before clicked is emitted, so the handlers
  // connected below must set the checked state back themselves.
  chip->setCheckable(true);
  chip->setChecked(selected);
  chip->setCursor(Qt::PointingHandCursor);
  const auto& c = platform::ui::Theme::of(parent).colors();
  // HexArgb keeps the alpha of the theme's colours, which the plain name() would drop. The colours
  // are written into the sheet here, once per chip.
  chip->setStyleSheet(QStringLiteral("QPushButton { border-radius: 8px; padding: 6px 12px; border: 1px solid %1;"
                                     " color: %2; background: transparent; }"
                                     "QPushButton:checked { background: %3; border-color: %4; color: %5; }")
                          .arg(c.border.name(QColor::HexArgb), c.text.name(QColor::HexArgb),
                               c.accentSoft.name(QColor::HexArgb), c.accentBorder.name(QColor::HexArgb),
                               c.accent.name(QColor::HexArgb)));
  return chip;
}

// The card style of the badge and the legend: surface at 85 %, border, radius 10.
void paintPanelCard(QWidget* widget) {
  // This painter ends when the function returns, which lets a paintEvent open its own afterwards;
  // two painters can't be active on one widget at the same time.
  QPainter painter(widget);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& c = platform::ui::Theme::of(widget).colors();
  painter.setPen(QPen(c.border, 1));
  painter.setBrush(withOpacity(c.surface, 0.85));
  // The half-pixel inset keeps the 1 px border inside the widget, as the pen is centred on the
  // path: at a width of 100 the path runs from 0.5 to 99.5 and the stroke from 0 to 100.
  painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

}  // namespace

bool hasImportedTrajectory(const std::string& launchId) {
  return hasImportedVehicleTrack(RocketTrajectoryStore::instance().tables(), launchId);
}

// Both conditions must hold: an installed host factory alone is not enough on OpenHarmony, whose
// product type is compared by its exact name.
bool embeddedWebViewAvailable() {
  return platform::web::hasWebPageHostFactory() && QSysInfo::productType() != QStringLiteral("ohos");
}

QWidget* buildEmbeddedWebView(platform::web::WebPageHost& controller) {
  QWidget* view = controller.view();
  // Set explicitly, so that the view doesn't inherit a right-to-left direction from the widgets
  // around it.
  view->setLayoutDirection(Qt::LeftToRight);
  return view;
}

std::uint32_t sunTransitLegendColour() { return common::currentPalette().sun.value; }
std::uint32_t moonTransitLegendColour() { return common::currentPalette().moon.value; }

RocketVisibilityModeBar::RocketVisibilityModeBar(RocketVisibilityPanelInputs inputs, QWidget* parent)
    : QWidget(parent) {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(parent ? parent : this));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 12, 4);
  column->setSpacing(0);
  auto* modes = new QHBoxLayout;
  modes->setSpacing(8);
  // The two chips get opposite states from the same flag, so one of them is selected at any build.
  plume_ = choiceChip(QString::fromStdString(viviz.rocketVisModePlume()), !inputs.passivation, this);
  passivation_ = choiceChip(QString::fromStdString(viviz.rocketVisModePassivation()), inputs.passivation, this);
  const bool passivationMode = inputs.passivation;
  // Copied out because the handlers run long after the constructor's parameter is gone.
  auto onMode = inputs.onMode;
  // A tap on the selected chip changes nothing.
  QObject::connect(plume_, &QAbstractButton::clicked, this, [this, onMode, passivationMode] {
    // Undoes the click's own toggle. In passivation mode a tap on plume checks it, this line
    // unchecks it, and then onMode(false) asks the page for the change. The callback comes last
    // because the page may replace the bar in answer to it.
    plume_->setChecked(!passivationMode);
    if (passivationMode && onMode) onMode(false);
  });
  QObject::connect(passivation_, &QAbstractButton::clicked, this, [this, onMode, passivationMode] {
    passivation_->setChecked(passivationMode);
    if (!passivationMode && onMode) onMode(true);
  });
  modes->addWidget(plume_);
  modes->addWidget(passivation_);
  modes->addStretch(1);
  column->addLayout(modes);

  // The control is offered only when no better track is known: an imported or a backend trajectory
  // hides it, and so does an empty callback.
  if (!hasImportedTrajectory(inputs.launchId) && !inputs.backendTrajectory && inputs.trackSourceControl) {
    column->addWidget(inputs.trackSourceControl(this));
  }

  // In plume mode this block is skipped and timeChips_ stays empty, which is why timeChip() then
  // returns null.
  if (passivationMode) {
    column->addSpacing(6);
    auto* times = new QHBoxLayout;
    times->setSpacing(6);
    const auto& c = platform::ui::Theme::of(parent ? parent : this).colors();
    auto* caption = new QPushButton(QString::fromStdString(viviz.rocketVisPassivationAt()), this);
    caption->setFlat(true);
    caption->setEnabled(false);
    caption->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; }").arg(c.dimText.name()));
    times->addWidget(caption);
    // The row's own spacing of 6 still applies between the caption and the first chip, so the
    // extra 2 make the gap 8.
    times->addSpacing(8 - 6);
    for (const int minutes : kPassivationChipMinutes) {
      auto* chip = choiceChip(QStringLiteral("T+%1m").arg(minutes),
                              passivationChipSelected(inputs.passivationSeconds, minutes), this);
      auto onSeconds = inputs.onPassivationSeconds;
      const double seconds = inputs.passivationSeconds;
      QObject::connect(chip, &QAbstractButton::clicked, this, [chip, onSeconds, minutes, seconds] {
        // Puts the chip back to the time the bar was built with. Unlike the mode chips, a tap on a
        // selected time is still reported; a chip of 9 minutes sends 540.0 seconds.
        chip->setChecked(passivationChipSelected(seconds, minutes));
        if (onSeconds) onSeconds(minutes * 60.0);
      });
      timeChips_.emplace_back(minutes, chip);
      times->addWidget(chip);
    }
    times->addStretch(1);
    column->addLayout(times);
  }
}

// Also null in passivation mode when no chip has exactly these minutes.
QAbstractButton* RocketVisibilityModeBar::timeChip(int minutes) const {
  for (const auto& [m, chip] : timeChips_) {
    if (m == minutes) return chip;
  }
  return nullptr;
}

RocketVisibilityConfidence::RocketVisibilityConfidence(const RocketVisibilityPanelInputs& inputs, QWidget* parent)
    : QWidget(parent) {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(parent ? parent : this));
  // An empty trackSource doesn't equal imported and takes the estimated branch. An imported source
  // without a local import of at least two samples gets the server wording, since the track then
  // isn't the user's own.
  if (inputs.trackSource == AscentTrackSource::imported) {
    text_ = QString::fromStdString(hasImportedTrajectory(inputs.launchId) ? viviz.rocketVisPrecise()
                                                                          : viviz.rocketVisPreciseServer());
  } else {
    std::string conf;
    switch (inputs.trackSource.value_or(AscentTrackSource::category)) {
      case AscentTrackSource::mission: conf = viviz.rocketTrajConfMission(); break;
      case AscentTrackSource::manual: conf = viviz.rocketTrajConfManual(); break;
      case AscentTrackSource::server: conf = viviz.rocketTrajConfServer(); break;
      case AscentTrackSource::provisional: conf = viviz.rocketTrajConfProvisional(); break;
      case AscentTrackSource::numerical: conf = viviz.rocketTrajConfNumerical(); break;
      // Reached by category, which also stands in for an empty source; imported was handled above.
      default: conf = viviz.rocketTrajConfCategory(); break;
    }
    text_ = QString::fromStdString(viviz.rocketVisEstimated(conf));
  }
  const bool precise = inputs.trackSource == AscentTrackSource::imported;
  setAccessibleName(text_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  // paintEvent reads this property back to choose icon and colour, so the name "verified" must
  // stay the same in both places.
  setProperty("icon", QString::fromUtf8(precise ? "verified" : "info_outline"));
  platform::ui::Theme::repaintOnChange(this);
}

// Mirrors the text rectangle of paintEvent: 30 px left and 10 right make the 40, 7 px above and
// below the 14. At width 320 the text wraps within 280; a text 33.2 high gives 47.2, rounded up to
// 48. The floor of 40 keeps a very narrow badge from measuring with a zero or negative width, and
// 16 is the icon's height.
int RocketVisibilityConfidence::heightForWidth(int width) const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.85));
  const QRectF text = metrics.boundingRect(QRectF(0, 0, std::max(width - 40, 40), 10'000), Qt::TextWordWrap, text_);
  return static_cast<int>(std::ceil(std::max(text.height(), 16.0) + 14));
}

void RocketVisibilityConfidence::paintEvent(QPaintEvent*) {
  paintPanelCard(this);
  QPainter painter(this);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const bool precise = property("icon").toString() == QStringLiteral("verified");
  const QColor iconColour = precise ? theme.colors().accent : theme.colors().text;
  painter.setFont(platform::ui::materialIconFont(14));
  painter.setPen(iconColour);
  painter.drawText(QRectF(10, 7, 14, 16), Qt::AlignCenter,
                   platform::ui::materialIcon(precise ? "verified" : "info_outline"));
  painter.setFont(theme.font(0.85));
  painter.setPen(theme.colors().text);
  painter.drawText(QRectF(30, 7, width() - 40, height() - 14), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   text_);
}

RocketVisibilityLegend::RocketVisibilityLegend(const RocketVisibilityPanelInputs& inputs, QWidget* parent)
    : QWidget(parent) {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(parent ? parent : this));
  if (inputs.likelyRegion) {
    // The colour of the darker-sky cells on the map.
    rows_.emplace_back(QString::fromStdString(viviz.rocketVisLegendLikely()),
                       QColor::fromRgba(common::currentPalette().statusGood.value));
    rows_.emplace_back(QString::fromStdString(viviz.rocketVisLegendMarginal()), QColor(191, 90, 242));
  }
  rows_.emplace_back(QString::fromStdString(viviz.rocketVisLegendTrack()), inputs.trackColour);
  // A line needs two points, so a single transit point adds no row. The moon's row follows the
  // same rule.
  if (inputs.sunTransitPoints >= 2) {
    rows_.emplace_back(QString::fromStdString(viviz.rocketVisLegendSunTransit()),
                       QColor::fromRgba(sunTransitLegendColour()));
  }
  if (inputs.moonTransitPoints >= 2) {
    rows_.emplace_back(QString::fromStdString(viviz.rocketVisLegendMoonTransit()),
                       QColor::fromRgba(moonTransitLegendColour()));
  }
  const double line = platform::ui::Theme::of(parent ? parent : this).textSize(0.85) * 1.4;
  // 8 px above and below, the rows, and 4 px between them: three rows at a line height of 14 need
  // 16 + 42 + 8 = 66. The track row is always present, so the unsigned size() - 1 can't wrap
  // round.
  setMinimumHeight(static_cast<int>(16 + rows_.size() * std::max(line, 12.0) + (rows_.size() - 1) * 4));
  setMinimumWidth(220);
  platform::ui::Theme::repaintOnChange(this);
}

void RocketVisibilityLegend::paintEvent(QPaintEvent*) {
  paintPanelCard(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // Must stay the same formula as in the constructor, or the rows outgrow the minimum height.
  const double line = std::max(theme.textSize(0.85) * 1.4, 12.0);
  painter.setFont(theme.font(0.85));
  double y = 8;
  for (const auto& [label, colour] : rows_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(colour, 0.55));
    // Centres the 12 px swatch in the line, 1 px down at a line height of 14; the floor of 12
    // above keeps this offset from going negative.
    painter.drawRoundedRect(QRectF(10, y + (line - 12) / 2, 12, 12), 3, 3);
    painter.setPen(theme.colors().text);
    painter.drawText(QRectF(28, y, width() - 38, line), Qt::AlignLeft | Qt::AlignVCenter, label);
    y += line + 4;
  }
}

// As with the two builders below, the Qt parent deletes the widget; without a parent that falls to
// the caller.
QWidget* buildRocketVisibilityModeBar(RocketVisibilityPanelInputs inputs, QWidget* parent) {
  return new RocketVisibilityModeBar(std::move(inputs), parent);
}
QWidget* buildRocketVisibilityConfidence(const RocketVisibilityPanelInputs& inputs, QWidget* parent) {
  return new RocketVisibilityConfidence(inputs, parent);
}
QWidget* buildRocketVisibilityLegend(const RocketVisibilityPanelInputs& inputs, QWidget* parent) {
  return new RocketVisibilityLegend(inputs, parent);
}

}  // namespace orvane::aerospace
