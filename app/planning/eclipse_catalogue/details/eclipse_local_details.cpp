/*
 * Builds the widgets that show how a chosen eclipse looks from the planning place: a full detail
 * block and a compact block with the contact strip alone. Both make the same three-way choice:
 * failed circumstances give a note, an eclipse that is not visible gives nothing, and a visible
 * one gives the content. The full block keeps its own copies of the entry and circumstances and
 * sends construction and later changes alike through rebuild(), which empties the column and fills
 * it again. Only the player can outlive that, when its key is unchanged. The compact block is
 * filled once, in its constructor.
 */
#include "planning/eclipse_catalogue/details/eclipse_local_details.h"

#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/eclipse_catalogue/details/eclipse_auto_shoot_button.h"
#include "planning/eclipse_catalogue/details/eclipse_contact_strip.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player.h"

namespace orvane::planning {
namespace {

constexpr int kColumnTop = 8;
constexpr int kGap = 8;
constexpr double kNoteFactor = 0.85;

QWidget* visibilityUnknownNote(const QWidget* context) {
  auto* note = new common::ThemedText(
      QString::fromStdString(common::appLocalizationsOf(context)->message("eclipse_visibility_unknown")),
      {.sizeFactor = kNoteFactor,
       .color = [](const platform::ui::ThemeColors& c) { return c.dimText; },
       .alignment = Qt::AlignHCenter});
  note->setObjectName("eclipseVisibilityUnknown");
  return note;
}

// The services are captured by value, so the action does not depend on the caller's reference.
// Whether a planning context exists is asked at each tap, not when the strip is built; without one
// the tap does nothing.
ContactTapAction tapActionOf(const EclipsePlayerServices& planning) {
  return [planning](const base::DateTime& time) {
    if (planning.planningContextExists && planning.planningContextExists()) planning.setPlanningTime(time, true);
  };
}

// The strip of the circumstances the eclipse is visible with.
EclipseContactStrip* contactStripOf(const QWidget* context, const SelectedEclipseCircumstances& circumstances,
                                    const EclipsePlayerServices& planning) {
  const auto messages = common::appLocalizationsOf(context);
  const ContactLabelText text = [messages](std::string_view key) { return messages->message(key); };
  // The lunar summary is dereferenced without a check, so call this only after
  // eclipseVisibleHere() returned true, which proves that one of the two summaries is set.
  return new EclipseContactStrip(circumstances.solar ? solarEclipseContacts(*circumstances.solar, text)
                                                     : lunarEclipseContacts(*circumstances.lunar, text),
                                 tapActionOf(planning));
}

}  // namespace

bool eclipseVisibleHere(const SelectedEclipseCircumstances& circumstances) {
  if (circumstances.solar) return circumstances.solar->visibleHere;
  if (circumstances.lunar) return circumstances.lunar->visibleHere;
  return false;
}

EclipseLocalDetails::EclipseLocalDetails(const planning::EclipseEntry& entry,
                                         const SelectedEclipseCircumstances& circumstances, QWidget* parent)
    : EclipseLocalDetails(entry, circumstances, appEclipseDetailsServices(), parent) {}

EclipseLocalDetails::EclipseLocalDetails(const planning::EclipseEntry& entry,
                                         const SelectedEclipseCircumstances& circumstances,
                                         EclipseDetailsServices services, QWidget* parent)
    : QWidget(parent),
      entry_(entry),
      circumstances_(circumstances),
      services_(std::move(services)),
      column_(new QVBoxLayout(this)) {
  setObjectName("eclipseLocalDetails");
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // Has to come last: it reads the entry, circumstances, services and column set up above.
  rebuild();
}

EclipseLocalDetails::~EclipseLocalDetails() = default;

void EclipseLocalDetails::setEclipse(const planning::EclipseEntry& entry,
                                     const SelectedEclipseCircumstances& circumstances) {
  entry_ = entry;
  circumstances_ = circumstances;
  rebuild();
}

// The coordinates are asked for only when a planning context exists. Without one they count as 0,
// 0, so the key then varies with the entry alone.
std::string EclipseLocalDetails::currentPlayerKey() const {
  const EclipsePlayerServices& planning = services_.player;
  const bool located = planning.planningContextExists && planning.planningContextExists();
  return eclipsePlayerKey(entry_, located ? planning.latitude() : 0.0, located ? planning.longitude() : 0.0);
}

void EclipseLocalDetails::rebuild() {
  // A failure outranks the visibility flag. The key stays empty when no player is to show, which
  // also rules out keeping the old one below.
  const bool showPlayer = !circumstances_.failed && eclipseVisibleHere(circumstances_);
  const std::string key = showPlayer ? currentPlayerKey() : std::string();
  // The player is taken out before the rest is cleared, so that the same key keeps its replay.
  EclipsePlayer* kept = nullptr;
  if (player_ && !key.empty() && key == playerKey_) {
    // Removing the widget from the layout does not delete it; it remains a child of this block
    // until it is added again.
    column_->removeWidget(player_);
    kept = player_;
  }
  // takeAt() hands over the layout item but not its widget, so both need deleting. Spacings are
  // items without a widget. The widgets die at once, so pointers taken earlier from the accessors
  // must not be used after a rebuild.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* widget = item->widget(); widget && widget != kept) delete widget;
    delete item;
  }
  // Reset before the early returns below, so that the accessors give null rather than deleted
  // widgets when only the note, or nothing, is shown.
  strip_ = nullptr;
  button_ = nullptr;
  player_ = nullptr;
  playerKey_.clear();

  if (circumstances_.failed) {
    column_->addWidget(visibilityUnknownNote(this));
    return;
  }
  if (!showPlayer) return;

  EclipsePlayerInput input{entry_, circumstances_.solar, circumstances_.lunar};
  column_->addSpacing(kColumnTop);
  strip_ = contactStripOf(this, circumstances_, services_.player);
  strip_->setParent(this);
  column_->addWidget(strip_);
  column_->addSpacing(kGap);
  // The callback may hold a bare `this` because the button is a child and is destroyed with the
  // block. With no openExposureTable service set, it does nothing.
  button_ = new EclipseAutoShootButton(
      input,
      [this](const EclipsePlayerInput& eclipse) {
        if (services_.openExposureTable) services_.openExposureTable(this, eclipse);
      },
      this);
  column_->addWidget(button_);
  column_->addSpacing(kGap);
  if (kept) {
    // Hands the recomputed circumstances to the running player; creating a new one here would lose
    // the replay.
    kept->setInput(input);
    player_ = kept;
  } else {
    player_ = new EclipsePlayer(input, services_.player, this);
  }
  column_->addWidget(player_);
  // Kept for the comparison in the next rebuild.
  playerKey_ = key;
}

EclipseLocalVisibility::EclipseLocalVisibility(const planning::EclipseEntry& entry,
                                               const SelectedEclipseCircumstances& circumstances, QWidget* parent)
    : EclipseLocalVisibility(entry, circumstances, appEclipseDetailsServices().player, parent) {}

EclipseLocalVisibility::EclipseLocalVisibility(const planning::EclipseEntry&,
                                               const SelectedEclipseCircumstances& circumstances,
                                               EclipsePlayerServices planning, QWidget* parent)
    : QWidget(parent) {
  setObjectName("eclipseLocalVisibility");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Ties the widget's minimum and maximum size to those of the layout, so an empty column does not
  // claim room of its own.
  column->setSizeConstraint(QLayout::SetMinAndMaxSize);
  if (circumstances.failed) {
    column->addWidget(visibilityUnknownNote(this));
  } else if (eclipseVisibleHere(circumstances)) {
    strip_ = contactStripOf(this, circumstances, planning);
    strip_->setParent(this);
    column->addWidget(strip_);
  }
}

}  // namespace orvane::planning
