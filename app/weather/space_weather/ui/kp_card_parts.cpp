/*
 * Supplies what the Kp cards have in common. kpCardFrameParams completes a partly filled set of
 * frame parameters from the card's state, and the two builders give the body to show while there
 * is no chart, both wrapped by padded.
 */
#include "weather/space_weather/ui/kp_card_parts.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_text.h"
#include "l10n/generated/cards_messages.h"
#include "weather/space_weather/space_weather_card_state.h"

namespace orvane::weather {
namespace {

// `content` with `vertical` px above and below, centred as a block or, for
// wrapped text, over the full width.
QWidget* padded(QWidget* content, int vertical, Qt::Alignment alignment, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, vertical, 0, vertical);
  // Adding it to the layout makes `box` the parent of `content`. An empty alignment lets the
  // content fill the width, which wrapped text needs; a centred one keeps its own size.
  layout->addWidget(content, 0, alignment);
  return box;
}

}  // namespace

SpaceWeatherCardFrameParams kpCardFrameParams(SpaceWeatherCardFrameParams params, SpaceWeatherCardState& state,
                                              std::function<void()> onRefresh, QWidget* view) {
  params.titleAlignment = {};
  // Without a warning in the state, one set by the caller stays. The fields assigned below are
  // overwritten in every case.
  if (state.warning()) params.warning = QString::fromStdString(*state.warning());
  params.sourceLabel = QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(view)).textNoaaSwpc());
  // A pointer into the state, not a copy, so the state must live as long as these parameters are
  // used.
  params.issues = &state.issues();
  params.savedAt = state.savedAt();
  params.refreshing = state.refreshing();
  params.onRefresh = std::move(onRefresh);
  params.partNames = QStringLiteral("kpCard");
  return params;
}

QWidget* buildKpCardSpinner(const char* name, QWidget* parent) {
  auto* spinner = new common::LoadingSpinner(std::nullopt, 4, {}, parent);
  spinner->setObjectName(name);
  return padded(spinner, 30, Qt::AlignCenter, parent);
}

QWidget* buildKpCardUnavailable(const char* name, QWidget* parent) {
  const common::TextStyle style = common::captionTextStyle(parent);
  QLabel* caption = common::wrappedLabel(common::viewMessage(parent, "sw_unavailable"), style.font, style.color, parent);
  caption->setAlignment(Qt::AlignCenter);
  caption->setObjectName(name);
  return padded(caption, 24, {}, parent);
}

}  // namespace orvane::weather
