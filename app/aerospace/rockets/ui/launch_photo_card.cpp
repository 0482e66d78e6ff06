/*
 * Fills the photo opportunity card from top to bottom in its constructor, turning already computed
 * figures into rows of icons, labels and badges. The verdicts, hints and sentences are chosen by
 * helpers from the core code, and this code looks up their wording and colours. Text is recorded
 * in texts_ as the rows are made, so the order of building is also the order of reading. Optional
 * parts depend on the track, the launch, the trajectory store and the hooks; a control that is
 * left out keeps its null pointer. buildLaunchPhotoCard wraps the result in a rounded card.
 */
#include "aerospace/rockets/ui/launch_photo_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "aerospace/rockets/core/launch_photo_reasons.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/ui/ascent_profile_chart.h"
#include "aerospace/rockets/ui/launch_page_buttons.h"
#include "aerospace/rockets/ui/trajectory_heading_readout.h"
#include "common/backend/signed_in_user.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/length_formatters.h"
#include "common/format/small_values.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/shared_controls.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/feature_services/rocket_trajectory_service.h"

namespace orvane::aerospace {

namespace {

using platform::ui::Theme;

QString q(const std::string& text) { return QString::fromStdString(text); }
// Rounds to the nearest whole number, halves away from zero: 12.5 gives 13, and -0.4 gives 0
// without a minus sign.
std::string whole(double value) { return std::to_string(std::lround(value)); }

// The switch has no default, so a compiler can warn when a new verdict is not handled; the return
// after it covers a value outside the enum.
QColor verdictColour(const platform::ui::ThemeColors& colours, PhotoVerdict verdict) {
  switch (verdict) {
    case PhotoVerdict::likely: return colours.statusGood;
    case PhotoVerdict::marginal: return colours.statusCaution;
    case PhotoVerdict::no: return colours.dimText;
  }
  return colours.dimText;
}

// QLabel paints plain text with the WindowText role, so changing the palette recolours the label
// without giving it a style sheet.
void setColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

// The pixmap is drawn for the parent's pixel ratio so that it stays sharp on dense screens, while
// the label's fixed size is in logical pixels.
QLabel* iconLabel(const std::string& icon, const QColor& colour, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(platform::ui::materialIconPixmap(icon, colour, size, parent->devicePixelRatioF()));
  label->setFixedSize(size, size);
  return label;
}

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::of(parent).colors().border.name(QColor::HexArgb)));
  return line;
}

// A label in a rounded box of `colour` on a light tint of it.
QLabel* tintedBadge(const QString& text, const QColor& colour, bool bold, QWidget* parent) {
  auto* badge = new QLabel(text, parent);
  badge->setFont(Theme::of(parent).font(0.72, bold ? 700 : 500));
  badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 3px 8px; }")
                           .arg(colour.name(QColor::HexArgb),
                                platform::ui::withAlpha(colour, 0.16).name(QColor::HexArgb)));
  return badge;
}

}  // namespace

std::string twilightReason(const common::AppLocalizations& messages, const LaunchShootability& shootability) {
  return messages.message(twilightReasonKey(shootability));
}

std::string trailReason(const common::AppLocalizations& messages, const LaunchShootability& shootability) {
  return messages.message(trailReasonKey(shootability));
}

// Creates the label and records its text in one step. The caller still has to put the label into a
// layout, and calls must follow the visual order because texts_ is read in that order.
QLabel* LaunchPhotoCard::addText(const QString& text, QWidget* into) {
  auto* label = new QLabel(text, into ? into : this);
  label->setWordWrap(true);
  texts_.push_back(text);
  return label;
}

// The inputs and hooks are only borrowed during construction, so each click handler below copies
// what it needs from them. Connections use the card as context object, which ends them when the
// card is destroyed.
LaunchPhotoCard::LaunchPhotoCard(const LaunchPhotoCardInputs& inputs, const LaunchPhotoCardHooks& hooks,
                                 QWidget* parent)
    : QWidget(parent) {
  const Theme& theme = Theme::of(parent);
  const auto& colours = theme.colors();
  const auto messages = common::appLocalizationsOf(parent);
  const l10n::cards::Messages cards(*messages);
  const RocketLaunch& launch = inputs.launch;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // Returns the label it was given, so it can be wrapped around addText inside an addWidget call.
  const auto caption = [&](QLabel* label) {
    label->setFont(theme.font(0.72));
    setColour(label, colours.dimText);
    return label;
  };

  // 1. Header.
  auto* header = new QHBoxLayout();
  header->setSpacing(8);
  header->addWidget(iconLabel("photo_camera", colours.accent, 20, this));
  QLabel* title = addText(q(cards.rocketPhotoTitle()));
  title->setFont(theme.font(1.15, 700));
  header->addWidget(title, 1);
  column->addLayout(header);

  // 2. Without an assessment: only the set-your-location text.
  if (!inputs.shootability) {
    // Leaving here also skips the import, Auto Shoot and map controls, so their accessors return
    // null and transitHighlighted stays false.
    column->addWidget(caption(addText(q(cards.rocketPhotoNeedLocation()))));
    return;
  }
  const LaunchShootability& s = *inputs.shootability;

  // The verdict's colour is used for both the icon and the badge, so the two cannot disagree.
  const auto verdictRow = [&](const std::string& icon, const std::string& rowTitle, const std::string& reason,
                              PhotoVerdict verdict) {
    const QColor colour = verdictColour(colours, verdict);
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    row->addWidget(iconLabel(icon, colour, 22, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    QLabel* name = addText(q(rowTitle));
    name->setFont(theme.font(0.95, 600));
    texts->addWidget(name);
    texts->addWidget(caption(addText(q(reason))));
    row->addLayout(texts, 1);
    const QString label = q(messages->message(verdictLabelKey(verdict)));
    // The badge is not made by addText, so its text is recorded by hand, after the title and
    // reason and before the next row.
    texts_.push_back(label);
    row->addWidget(tintedBadge(label, colour, true, this), 0, Qt::AlignTop);
    column->addLayout(row);
  };

  // 3-4. Twilight row and its hint.
  verdictRow("wb_twilight", cards.rocketPhotoTwilight(), twilightReason(*messages, s), s.twilightVerdict);
  std::optional<std::string> hint;
  switch (twilightHint(s)) {
    // Both travel figures are read without a check, so twilightHint may return travel only when
    // distance and azimuth are both set.
    case TwilightHint::travel: {
      const auto text = [&](const std::string& key) { return messages->message(key); };
      hint = cards.rocketTravelHint(common::formatKmOrMiles(*s.travelKm),
                                    common::compassPointName(text, *s.travelAzimuthDeg));
      break;
    }
    case TwilightHint::notFullyDark: hint = cards.rocketNoteNotFullyDark(); break;
    case TwilightHint::none: break;
  }
  if (hint) {
    auto* row = new QHBoxLayout();
    // The indent of 32 is the 22 pixel icon plus the spacing of 10 in the verdict row, so the hint
    // starts under that row's text.
    row->setContentsMargins(32, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(iconLabel("info_outline", colours.dimText, 14, this), 0, Qt::AlignTop);
    row->addWidget(caption(addText(q(*hint))), 1);
    column->addLayout(row);
  }
  column->addWidget(divider(this));

  // 6. Night trail.
  verdictRow("nightlight", cards.rocketBadgeTrail(), trailReason(*messages, s), s.trailVerdict);
  column->addWidget(divider(this));

  // 8. Transit row.
  {
    // The flag is set before the icon is made because it selects the icon's colour; tests and
    // callers can read it back through its accessor.
    transitHighlighted_ = s.transitBodies != LaunchTransitBodies::none;
    const QColor sunColour = common::toQColor(common::currentPalette().sun);
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    QLabel* icon = iconLabel("wb_sunny", transitHighlighted_ ? sunColour : colours.dimText, 22, this);
    transitIcon_ = icon;
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    QLabel* name = addText(q(cards.rocketPhotoTransit()));
    name->setFont(theme.font(0.95, 600));
    texts->addWidget(name);
    auto* pills = new QHBoxLayout();
    pills->setSpacing(6);
    // The up flag switches a pill between the Sun colour with bold text and a dimmed look. Both
    // bodies use the Sun colour when they are up.
    const auto bodyPill = [&](const std::string& icon, const std::string& text, bool up) {
      auto* pill = new QWidget(this);
      auto* layout = new QHBoxLayout(pill);
      layout->setContentsMargins(8, 3, 8, 3);
      layout->setSpacing(4);
      const QColor colour = up ? colours.text : colours.dimText;
      layout->addWidget(iconLabel(icon, up ? sunColour : colours.dimText, 14, pill));
      QLabel* label = addText(q(text), pill);
      // Undoes the wrapping that addText turns on, so a pill keeps to one line.
      label->setWordWrap(false);
      label->setFont(theme.font(0.72, up ? 700 : 400));
      setColour(label, colour);
      layout->addWidget(label);
      pill->setObjectName(up ? "bodyUp" : "bodyDown");
      // The selector names the pill itself. A bare background rule would also reach the icon and
      // label inside it.
      pill->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 10px; }")
                              .arg(pill->objectName(),
                                   platform::ui::withAlpha(up ? sunColour : colours.dimText, up ? 0.18 : 0.10)
                                       .name(QColor::HexArgb)));
      pills->addWidget(pill);
    };
    // The test uses the unrounded altitude, so 0.3 reads as 0° but counts as up, while exactly 0
    // counts as down.
    bodyPill("wb_sunny", cards.bodySun() + " " + whole(s.sunAltitudePad) + "°", s.sunAltitudePad > 0);
    // The illumination is a fraction: 0.47 is shown as 47%.
    bodyPill("brightness_3",
             cards.bodyMoon() + " " + whole(s.moonAltitudePad) + "° · " + whole(s.moonIllumination * 100) + "%",
             s.moonAltitudePad > 0);
    pills->addStretch(1);
    texts->addLayout(pills);
    // A null key means there is no body to name, and the row then uses the text for no transit.
    const char* labelKey = transitLabelKey(s.transitBodies);
    texts->addWidget(caption(addText(q(labelKey ? cards.rocketTransitMaybe(messages->message(labelKey))
                                                : cards.rocketTransitNone()))));
    row->addLayout(texts, 1);
    column->addLayout(row);
  }

  // 9-10. Position line and the explainer.
  QLabel* geo = addText(q(cards.rocketPhotoGeo(common::formatKmOrMiles(s.distanceKm), whole(s.bearingDeg),
                                               whole(s.sunAltitudeHere), whole(s.sunAltitudePad))));
  geo->setFont(theme.font(0.85, 600));
  column->addWidget(geo);
  column->addWidget(caption(addText(q(cards.rocketPhotoExplainer()))));

  // 11. Trajectory block.
  if (const auto& track = inputs.track) {
    column->addWidget(divider(this));
    column->addWidget(new TrajectoryHeadingReadout(track->azimuth, track->confidence, this));
    chart_ = new AscentProfileChart(track, this);
    column->addWidget(chart_);
    auto* legend = new QHBoxLayout();
    legend->setSpacing(6);
    // Each call adds a short colour bar straight to the legend, so the caption that explains it
    // must be added right after.
    const auto legendBar = [&](const QColor& colour) {
      auto* bar = new QFrame(this);
      bar->setFixedSize(16, 3);
      bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 1px;").arg(colour.name(QColor::HexArgb)));
      legend->addWidget(bar, 0, Qt::AlignVCenter);
    };
    legendBar(common::toQColor(common::currentPalette().rocketSunlit));
    legend->addWidget(caption(addText(q(cards.textSunlit()))));
    legend->addSpacing(8);
    legendBar(platform::ui::withAlpha(colours.dimText, 0.5));
    legend->addWidget(caption(addText(q(cards.rocketTrajLegendShadow()))));
    legend->addStretch(1);
    legend->addWidget(caption(addText(q(cards.rocketTrajAxes()))));
    column->addLayout(legend);
    std::string sentence;
    switch (trackVisibilitySentence(*track)) {
      // As with the travel hint, azimuth and elevation are read unchecked; trackVisibilitySentence
      // must choose look only when both are set.
      case TrackVisibilitySentence::look:
        sentence = cards.rocketTrajLook(whole(*track->firstVisibleAzimuthDeg), whole(*track->firstVisibleElevationDeg));
        break;
      case TrackVisibilitySentence::notLit: sentence = cards.rocketTrajNotLit(); break;
      case TrackVisibilitySentence::litBelow: sentence = cards.rocketTrajLitBelow(); break;
    }
    QLabel* look = addText(q(sentence));
    look->setFont(theme.font(0.85, 600));
    column->addWidget(look);
    // This altitude is optional, so the line is left out when the track has none.
    if (track->firstSunlitAltitudeKm) {
      column->addWidget(
          caption(addText(q(cards.rocketTrajLitFrom(common::formatKilometresWhole(*track->firstSunlitAltitudeKm))))));
    }
    column->addWidget(caption(addText(q(showsProvisionalNote(track->confidence) ? cards.rocketTrajProvisionalNote()
                                                                                  : cards.rocketTrajDisclaimer()))));
    // The handler holds its own copy of the address, so a later click does not depend on the
    // track.
    if (track->sourceAddress) {
      auto* source = textLaunchButton(q(cards.textSource()), this);
      QObject::connect(source, &QPushButton::clicked, this, [address = *track->sourceAddress] {
        platform::services::openExternalUrl(address, "_blank");
      });
      source_ = source;
      column->addWidget(source, 0, Qt::AlignLeft);
    }
  }

  // 12. Import block.
  {
    // The store is read once, while the card is built. Importing or clearing tracks changes the
    // store but not this card, so the new state appears when the page builds the card again.
    const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
    const bool vehicle = hasImportedVehicleTrack(tables, launch.id);
    const bool booster = hasImportedBoosterTrack(tables, launch.id);
    const bool imported = vehicle || booster;
    if (hooks.showTrackImportSheet) {
      auto* row = new QHBoxLayout();
      row->setSpacing(6);
      // One button serves both cases: with a vehicle or booster track imported it offers to
      // replace it, otherwise to import one.
      auto* button = imported ? outlinedLaunchButton(q(cards.rocketImportReplace()), "check_circle",
                                                     colours.statusGood, this)
                              : outlinedLaunchButton(q(cards.rocketImportButton()), "upload_file", colours.accent, this);
      // The launch is copied into the handler because the inputs may be gone by the time of the
      // click.
      QObject::connect(button, &QPushButton::clicked, this,
                       [this, show = hooks.showTrackImportSheet, launch] { show(this, launch); });
      import_ = button;
      row->addWidget(button, 1);
      if (imported) {
        auto* clear = iconLaunchButton("delete_outline", colours.dimText, q(cards.rocketImportClear()), this);
        // Removal is by launch id and goes directly to the store, without a hook.
        QObject::connect(clear, &QPushButton::clicked, this,
                         [id = launch.id] { RocketTrajectoryStore::instance().removeImportedRocketTracks(id); });
        clearImport_ = clear;
        row->addWidget(clear);
      }
      column->addLayout(row);
    }
    if (hooks.serverTrajectoryPanel) {
      // The hook may return null when it has no panel for this launch.
      if (QWidget* panel = hooks.serverTrajectoryPanel(this, launch)) column->addWidget(panel);
    }
    if (imported) {
      const l10n::viviz::Messages viviz(*common::appMessagesOf(parent));
      std::string stages;
      // The vehicle's label comes first and the separator is added only between two labels: both
      // tracks give "vehicle + booster" in the localised names, a booster alone gives just its
      // own.
      if (vehicle) stages = viviz.rocketStage2Label();
      if (booster) stages += (stages.empty() ? "" : " + ") + viviz.rocketStage1Label();
      QLabel* label = addText(q(cards.rocketImportImportedStages(stages)));
      label->setFont(theme.font(0.85, 600));
      setColour(label, colours.statusGood);
      column->addWidget(label);
    }
    column->addWidget(caption(addText(q(cards.rocketImportHint()))));
    if (launch.flightClubUrl) {
      auto* pill = new common::DropdownPill(
          {.label = q(cards.rocketOpenFlightclub()),
           .onTap = [id = launch.id, url = *launch.flightClubUrl] {
             // A click handler cannot wait for a coroutine, so the task is started detached and
             // nothing here sees its result.
             platform::runDetached(user_data::openTrajectoryPage(id, url));
           },
           .leadingIcon = "open_in_new"},
          this);
      // The pill draws its own label, so the text is taken from its parameters for the reading
      // order.
      texts_.push_back(pill->params().label);
      flightClub_ = pill;
      column->addWidget(pill, 0, Qt::AlignLeft);
    }
  }

  // 13. Auto Shoot for staff, with a track the mount can follow.
  const bool staff = hooks.staffToolsEnabled ? hooks.staffToolsEnabled() : common::isStaffUser();
  // The order of the tests matters: the track must be known to exist before it is dereferenced,
  // and an empty std::function throws when called.
  if (staff && inputs.track && hooks.isTrackableAscent && hooks.openRocketAutoShoot &&
      hooks.isTrackableAscent(*inputs.track)) {
    auto* button = filledLaunchButton(q(cards.textAutoShoot()), "settings_remote", colours.accent, this);
    const std::string title = hooks.launchTitle ? hooks.launchTitle(launch) : launch.name;
    // The shared pointer in the handler keeps the track alive until the click, and the hook then
    // receives its own copy of the track. The title is worked out now, not at the click.
    QObject::connect(button, &QPushButton::clicked, this,
                     [this, open = hooks.openRocketAutoShoot, title, net = launch.net, track = inputs.track] {
                       open(this, title, net, *track);
                     });
    autoShoot_ = button;
    texts_.push_back(button->text());
    column->addWidget(button);
    column->addWidget(caption(addText(q(cards.rocketAutoHint()))));
  }

  // 14. The visibility map.
  if (hooks.openLaunchVisibility) {
    // The map button depends only on its hook, so it appears for launches without a track too.
    auto* button = outlinedLaunchButton(q(cards.rocketVisMapButton()), "map", colours.accent, this);
    QObject::connect(button, &QPushButton::clicked, this,
                     [this, open = hooks.openLaunchVisibility, launch] { open(this, launch); });
    map_ = button;
    texts_.push_back(button->text());
    column->addWidget(button);
  }
}

// Returns the holder, which is what the page places; the optional out pointer gives access to the
// card inside it. Both belong to the parent's widget tree, so the caller must not delete the card
// or keep its pointer beyond the holder's life.
QWidget* buildLaunchPhotoCard(const LaunchPhotoCardInputs& inputs, const LaunchPhotoCardHooks& hooks,
                              QWidget* parent, LaunchPhotoCard** card) {
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* content = new LaunchPhotoCard(inputs, hooks, holder);
  if (card) *card = content;
  layout->addWidget(common::buildRoundedCard(content, holder));
  return holder;
}

}  // namespace orvane::aerospace
