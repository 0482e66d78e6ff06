/*
 * Connects the page state to the widgets that show it. User actions call the state, the state
 * calls back into refresh, and refresh reads everything again and hands it to the widgets. Header,
 * atlas and animation bar are made once and updated in place, while the details and upcoming cards
 * are replaced when the shown time or the landmark changes. The widgets must be built before
 * refresh can do anything, so calls that come earlier are ignored.
 */
#include "planning/live_moon/ui/live_moon_page.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/shared_controls.h"
#include "planning/live_moon/ui/live_moon_animation_bar.h"
#include "planning/live_moon/ui/live_moon_atlas_view.h"
#include "planning/live_moon/ui/live_moon_details_card.h"
#include "planning/live_moon/ui/live_moon_header.h"
#include "planning/live_moon/ui/live_moon_upcoming.h"
#include "planning/live_moon/ui/live_moon_view_texts.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr int kSpacing = 12;

// Replaces `old` in the column at its place with `next`.
void replaceIn(QVBoxLayout* column, QWidget*& old, QWidget* next, int index) {
  if (old) {
    old->hide();
    column->removeWidget(old);
    old->deleteLater();
  }
  old = next;
  column->insertWidget(index, next);
  next->show();
}

}  // namespace

// Both callbacks capture the page, which owns the state. With a parent the widgets are built right
// away; without one they wait for the first show, and until then header(), atlas() and the other
// widget getters return null.
LiveMoonPage::LiveMoonPage(LiveMoonServices services, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liveMoonPage"));
  state_ = std::make_unique<LiveMoonPageState>([this] { return isVisible(); }, [this] { refresh(); },
                                               std::move(services));
  if (parent) build();
}

LiveMoonPage::~LiveMoonPage() = default;

// Runs on every show, but build returns at once after the first time. Building comes before the
// base handler, so the widgets exist when the event is handled.
void LiveMoonPage::showEvent(QShowEvent* event) {
  build();
  QWidget::showEvent(event);
}

void LiveMoonPage::build() {
  // column_ marks that the page is built, here and in refresh. It is set before the closing
  // refresh call, which would otherwise do nothing.
  if (column_) return;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget();
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(kSpacing);
  outer->addWidget(common::buildRoundedCard(content, this));

  header_ = new LiveMoonHeader(content);
  column_->addWidget(header_);
  atlas_ = new LiveMoonAtlasView(content);
  column_->addWidget(atlas_);
  bar_ = new LiveMoonAnimationBar(state_->playing(), [this] { state_->togglePlaying(); }, content);
  column_->addWidget(bar_);
  const platform::ui::Theme& theme = platform::ui::Theme::of(content);
  QColor dim = theme.colors().dimText;
  dim.setAlphaF(dim.alphaF() * 0.8f);
  auto* credit = liveMoonLabel(QString::fromStdString(common::appLocalizationsOf(content)->message("live_moon_attribution")),
                               theme.font(0.72), dim, content);
  credit->setObjectName(QStringLiteral("liveMoonAttribution"));
  column_->addWidget(credit);
  refresh();
}

// Safe to call for any change of state. Without a snapshot the header and the cards keep what they
// showed last, while the atlas and the bar are still updated, so a failure text can be seen. A
// failure wins over the time label even when a snapshot is shown.
void LiveMoonPage::refresh() {
  if (!column_) return;
  LiveMoonPageState& state = *state_;
  const LiveMoonSnapshot* shown = state.shownSnapshot();
  const bool hasFrames = !state.frames().empty();
  const std::optional<std::string>& failure = state.failure();
  if (shown) header_->setSnapshot(*shown);
  const std::set<LunarLandmarkKind>& kinds = state.shownKinds();
  atlas_->setInputs({
      .snapshot = shown,
      .vivizShadow = shown ? state.vivizShadowOf(*shown) : std::nullopt,
      .statusText = QString::fromStdString(failure     ? *failure
                                           : shown     ? liveMoonTimeLabel(this, hasFrames, *shown)
                                                       : std::string()),
      .showStop = hasFrames,
      .onStop = [this] { state_->reset(); },
      .selectedLandmark = state.selectedLandmark(),
      .landmarksOn = !kinds.empty(),
      .enabledKinds = kinds,
      .onLandmarkTap = [this](const LunarLandmark* landmark) { state_->selectLandmark(landmark); },
      .onDiscTap = [this] { state_->selectLandmark(nullptr); },
      .onKindToggled = [this](LunarLandmarkKind kind, bool on) { state_->switchKind(kind, on); },
  });
  bar_->setPlaying(state.playing());
  if (!shown) return;
  // Skips the rebuild when only something else changed, such as play or a landmark kind. The time
  // stands for the whole snapshot here: other data that differs at the same time does not reach
  // the cards.
  if (cardsTime_ == shown->time && cardsLandmark_ == state.selectedLandmark() && details_) return;
  // One landmark taking another's place animates; the section's first showing does not.
  const bool landmarkChanged = details_ && cardsLandmark_ && state.selectedLandmark() &&
                               cardsLandmark_ != state.selectedLandmark();
  // Stored only now, because landmarkChanged above compares against the landmark of the previous
  // cards. Going from none to A gives false, from A to B true, and a new time with B still
  // selected false.
  cardsTime_ = shown->time;
  cardsLandmark_ = state.selectedLandmark();
  QWidget* content = column_->parentWidget();
  // Header, atlas and bar come first; the cards follow them.
  replaceIn(column_, details_, new LiveMoonDetailsCard(*shown, state.selectedLandmark(), landmarkChanged, content), 3);
  // Index 4 counts on the details card being back at 3. On the first pass the credit sits at 3 and
  // moves to 4, then to 5, so it stays last.
  replaceIn(column_, upcoming_, new LiveMoonUpcoming(*shown, content), 4);
}

// Made without a parent, so the page builds its widgets on first show, and the caller has to take
// ownership.
QWidget* buildLiveMoonPage() { return new LiveMoonPage(); }

}  // namespace orvane::planning
