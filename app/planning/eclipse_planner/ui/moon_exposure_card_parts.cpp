/*
 * Builds the widgets of the Moon exposure page and picks the exposure value that the card for the
 * present moment recommends. The functions keep no state of their own: they take their data as
 * arguments or read the shared exposure settings, and return a new widget under the given parent.
 * Text, icons and boxes come from the small helpers at the top, which apply the theme's fonts and
 * the colours passed in. The aperture and ISO pickers write to the shared settings, while the
 * altitude picker hands its value to the caller. The table's header and rows are separate widgets
 * that line up through shared stretches and matching insets.
 */
#include "planning/eclipse_planner/ui/moon_exposure_card_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/sheets/value_picker.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The shares of the table's width: phase, shutter, aperture, ISO.
constexpr int kColumnStretch[] = {5, 3, 3, 2};

const std::vector<double> kApertureChoices = {1.0, 1.1, 1.2, 1.4, 1.6, 1.8, 2.0,  2.2,  2.5,  2.8,  3.2,
                                              3.5, 4.0, 4.5, 5.0, 5.6, 6.3, 7.1,  8.0,  9.0,  10.0, 11.0,
                                              13.0, 14.0, 16.0, 18.0, 20.0, 22.0, 25.0, 29.0, 32.0};
// Third-stop steps up to 25600, where three entries double the value (100, 125, 160, 200); after
// that come whole stops, 51200 and 102400.
const std::vector<std::int64_t> kBaseIsoChoices = {50,   64,   80,   100,   125,   160,   200,   250,
                                                   320,  400,  500,  640,   800,   1000,  1250,  1600,
                                                   2000, 2500, 3200, 4000,  5000,  6400,  8000,  10000,
                                                   12800, 16000, 20000, 25600, 51200, 102400};

QString qs(const std::string& s) { return QString::fromStdString(s); }

QLabel* textLabel(QWidget* parent, const QString& text, double factor, int weight, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setFont(platform::ui::Theme::of(parent).font(factor, weight));
  QPalette palette = label->palette();
  // WindowText is the palette role a QLabel draws plain text with, so this recolours this one
  // label and leaves the rest of its palette as it was.
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

QLabel* iconLabel(QWidget* parent, const char* icon, const QColor& colour, int size) {
  auto* label = new QLabel(parent);
  label->setPixmap(platform::ui::materialQIcon(icon, colour, size).pixmap(size, size));
  return label;
}

// The style sheet selects by object name, so fill and border reach this frame but not the labels
// inside it, which are QFrames too. Whoever renames the box must also give it a new sheet.
QFrame* roundedBox(QWidget* parent, const QColor& fill, const QColor& outline) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("moonBox"));
  box->setStyleSheet(QStringLiteral("QFrame#moonBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                         .arg(fill.name(QColor::HexArgb), outline.name(QColor::HexArgb)));
  return box;
}

// The shutter time is left out because the card shows it larger, on a line of its own above this
// text.
QString settingsText(const ExposureTriple& exposure) {
  return qs("f/" + common::formatNumberTrimmed(exposure.fNumber) + " · ISO " + std::to_string(exposure.iso));
}

}  // namespace

double moonNowEv(const MoonNowInputs& inputs) {
  // An eclipse's EV replaces the normal calculation altogether. The page already samples it with
  // the extinction and cloud dimming, so neither is applied again here.
  if (inputs.eclipse) return inputs.eclipse->eclipseEv;
  // A Moon at or below the horizon is reckoned at 5°, so the card still has settings to show: -12
  // becomes 5, while 3 stays 3.
  const double altitude = inputs.altitude > 0 ? inputs.altitude : 5;
  return moonEv(altitude, inputs.phaseAngle, inputs.illuminatedFraction, inputs.atmosphere.extinctionCoefficient,
                inputs.atmosphere.cloudDimmingEv);
}

QWidget* buildMoonExposureCard(QWidget* parent, const MoonNowInputs& inputs) {
  const auto& colors = platform::ui::Theme::of(parent).colors();
  // MoonNowInputs leaves exposureForEv empty by default, and calling an empty std::function
  // throws, so the caller has to set it before building the card.
  const ExposureTriple settings = inputs.exposureForEv(moonNowEv(inputs));
  // The same test as in moonNowEv(): exactly 0° counts as down, so the warning line appears
  // whenever the assumed 5° is in use without an eclipse.
  const bool up = inputs.altitude > 0;
  QFrame* box = roundedBox(parent, colors.surfaceAlt, colors.border);
  box->setObjectName(QStringLiteral("moonBox"));
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(12, 10, 12, 10);
  auto* left = new QVBoxLayout;
  left->setSpacing(2);
  left->addWidget(textLabel(box, common::viewMessage(parent, "text_now"), 0.72, 400, colors.dimText));
  // The fraction runs from 0 to 1 and is shown as a whole percentage: 0.873 becomes 87.3 and is
  // rounded to 87%.
  const QString lit = common::viewMessage(
      parent, "lunar_exposure_illuminated",
      {{"percent", std::to_string(std::lround(inputs.illuminatedFraction * 100)) + "%"}});
  auto* phase = textLabel(box, inputs.phaseName + QStringLiteral(" · ") + lit, 1, 700, colors.text);
  phase->setObjectName(QStringLiteral("moonPhaseLine"));
  left->addWidget(phase);
  // Exactly one of the two lines is built, so moonAltitudeLine and moonBelowLine do not occur
  // together in one card.
  if (up) {
    auto* altitude = textLabel(box,
                               common::viewMessage(parent, "lunar_exposure_altitude_now",
                                                   {{"degrees", std::to_string(std::lround(inputs.altitude))}}),
                               0.72, 400, colors.dimText);
    altitude->setObjectName(QStringLiteral("moonAltitudeLine"));
    left->addWidget(altitude);
  } else {
    auto* below = new QHBoxLayout;
    below->addWidget(iconLabel(box, "visibility_off", colors.statusBad, 12));
    auto* text = textLabel(box, common::viewMessage(parent, "lunar_exposure_moon_below"), 0.72, 600, colors.statusBad);
    text->setObjectName(QStringLiteral("moonBelowLine"));
    below->addWidget(text, 1);
    left->addLayout(below);
  }
  // The stretch gives all spare width to the left column; the right one stays as wide as its
  // settings need.
  line->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  right->setSpacing(2);
  auto* shutter = textLabel(box, qs(common::formatExposureTime(settings.shutterSeconds)), 1.3, 700, colors.accent);
  shutter->setObjectName(QStringLiteral("moonShutter"));
  shutter->setAlignment(Qt::AlignRight);
  right->addWidget(shutter);
  auto* rest = textLabel(box, settingsText(settings), 0.72, 400, colors.text);
  rest->setObjectName(QStringLiteral("moonSettings"));
  rest->setAlignment(Qt::AlignRight);
  right->addWidget(rest);
  line->addLayout(right);
  return box;
}

QWidget* buildLunarEclipseBanner(QWidget* parent, const LunarEclipseSample& eclipse) {
  const auto& colors = platform::ui::Theme::of(parent).colors();
  QFrame* box = roundedBox(parent, colors.accentSoft, colors.accentBorder);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(12, 8, 12, 8);
  line->addWidget(iconLabel(box, "brightness_2", colors.accent, 18), 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  // Totality needs no figure; a partial eclipse names the shadowed share, so 0.42 is shown as 42%.
  const QString first =
      eclipse.total ? common::viewMessage(parent, "lunar_exposure_eclipse_total")
                    : common::viewMessage(parent, "lunar_exposure_eclipse_partial",
                                          {{"percent", std::to_string(std::lround(eclipse.shadowedFraction * 100)) + "%"}});
  auto* title = textLabel(box, first, 0.72, 700, colors.accent);
  title->setObjectName(QStringLiteral("eclipseBannerTitle"));
  title->setWordWrap(true);
  column->addWidget(title);
  auto* hint = textLabel(box, common::viewMessage(parent, "lunar_exposure_eclipse_hint"), 0.85, 400, colors.dimText);
  hint->setWordWrap(true);
  column->addWidget(hint);
  line->addLayout(column, 1);
  // The sheet set by roundedBox() matches the name moonBox, so it stops applying with this rename
  // and the box needs one keyed to the new name.
  box->setObjectName(QStringLiteral("lunarEclipseBanner"));
  box->setStyleSheet(QStringLiteral("QFrame#lunarEclipseBanner { background: %1; border: 1px solid %2; border-radius: 10px; }")
                         .arg(colors.accentSoft.name(QColor::HexArgb), colors.accentBorder.name(QColor::HexArgb)));
  return box;
}

QWidget* buildApertureIsoRow(QWidget* parent) {
  auto& settings = common::exposureSettings();
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  common::widgets::ValuePickerParams<double> aperture;
  aperture.label = common::viewMessage(parent, "text_aperture");
  aperture.values = kApertureChoices;
  aperture.value = settings.aperture.value();
  aperture.labelOf = [](const double& f) { return qs("f/" + common::formatNumberTrimmed(f)); };
  // The handler captures nothing and calls no one back. It writes to the shared settings, which
  // the page listens to, so the card and table follow through a rebuild. The ISO picker below
  // works the same way.
  aperture.onChanged = [](const double& f) { common::setExposureApertureSnapped(f); };
  aperture.showTitle = true;
  auto* aperturePicker = new common::widgets::ValuePicker<double>(std::move(aperture), row);
  aperturePicker->setObjectName(QStringLiteral("aperturePicker"));
  line->addWidget(aperturePicker, 1);
  common::widgets::ValuePickerParams<std::int64_t> iso;
  iso.label = common::viewMessage(parent, "eclipse_exposure_base_iso");
  iso.values = kBaseIsoChoices;
  iso.value = settings.iso.value();
  iso.labelOf = [](const std::int64_t& v) { return QString::number(v); };
  iso.onChanged = [](const std::int64_t& v) { common::setIsoSetting(v); };
  iso.showTitle = true;
  auto* isoPicker = new common::widgets::ValuePicker<std::int64_t>(std::move(iso), row);
  isoPicker->setObjectName(QStringLiteral("baseIsoPicker"));
  line->addWidget(isoPicker, 1);
  return row;
}

QWidget* buildMoonAltitudePicker(QWidget* parent, double altitude, std::function<void(double)> onChanged) {
  common::widgets::ValuePickerParams<double> params;
  params.label = common::viewMessage(parent, "text_moon_altitude");
  params.values.assign(kMoonAltitudePresets.begin(), kMoonAltitudePresets.end());
  // The wheel offers the presets only: a value between them shows on the nearest.
  params.value = nearestAltitudePreset(altitude);
  // Rounding affects the label alone; onChanged passes the picked value on as it is.
  params.labelOf = [](const double& v) { return QString::number(std::lround(v)) + QStringLiteral("°"); };
  // The caller's function is moved into the handler and so lives as long as the handler does. It
  // is called without a check and must not be empty.
  params.onChanged = [onChanged = std::move(onChanged)](const double& v) { onChanged(v); };
  params.showTitle = true;
  auto* picker = new common::widgets::ValuePicker<double>(std::move(params), parent);
  picker->setObjectName(QStringLiteral("moonAltitudePicker"));
  return picker;
}

QWidget* buildMoonExposureTableHeader(QWidget* parent) {
  const auto& colors = platform::ui::Theme::of(parent).colors();
  auto* header = new QWidget(parent);
  auto* line = new QHBoxLayout(header);
  // Inset by the rows' outline and padding so the titles stand over their cells.
  line->setContentsMargins(13, 0, 13, 0);
  // The order must match kColumnStretch and the cells built in buildMoonExposureTableRow(), since
  // the columns are tied together by index alone.
  const char* keys[] = {"text_phase", "text_shutter", "text_aperture", "text_iso"};
  for (int i = 0; i < 4; ++i) {
    auto* title = textLabel(header, common::viewMessage(parent, keys[i]), 0.72, 700, colors.dimText);
    title->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    // The stretches add up to 13, so 260 px left for the cells are split into about 100, 60, 60
    // and 40, as long as no text needs more.
    line->addWidget(title, kColumnStretch[i]);
  }
  return header;
}

QWidget* buildMoonExposureTableRow(QWidget* parent, const QString& label, const ExposureTriple& exposure,
                                   bool current) {
  const auto& colors = platform::ui::Theme::of(parent).colors();
  QFrame* box = current ? roundedBox(parent, colors.accentSoft, colors.accentBorder)
                        : roundedBox(parent, colors.surfaceAlt, colors.border);
  auto* line = new QHBoxLayout(box);
  // This 12 px inset and the box's 1 px border make up the 13 px used by the header; change them
  // together, or the titles no longer stand over their cells.
  line->setContentsMargins(12, 8, 12, 8);
  // The current row is marked by its box and its phase name; the three value cells keep the normal
  // text colour either way.
  auto* name = textLabel(box, label, 1, 700, current ? colors.accent : colors.text);
  name->setWordWrap(true);
  line->addWidget(name, kColumnStretch[0]);
  const QString cells[] = {qs(common::formatExposureTime(exposure.shutterSeconds)),
                           qs("f/" + common::formatNumberTrimmed(exposure.fNumber)),
                           QString::number(exposure.iso)};
  for (int i = 0; i < 3; ++i) {
    auto* cell = textLabel(box, cells[i], 1, 700, colors.text);
    cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The index is shifted by one because stretch 0 belongs to the phase name added above.
    line->addWidget(cell, kColumnStretch[i + 1]);
  }
  return box;
}

}  // namespace orvane::planning
