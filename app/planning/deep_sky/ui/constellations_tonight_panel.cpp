/*
 * Lays out the card of tonight's constellations from the frame its state object supplies, and
 * defines the expandable row used in the list. The state calls back when something changes, the
 * panel schedules a layout, and that pass either rebuilds the content or, when the list's data is
 * unchanged, just moves the rows' expansion. Taps travel the other way: a row's head and chevron
 * call into the state, and the row itself changes when the next layout hands it the new expansion.
 * Views such as the figure icon, header card and facts come through an optional port, so each use
 * copes with an empty member.
 */
#include "planning/deep_sky/ui/constellations_tonight_panel.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/device/ink_row_head.h"
#include "planning/deep_sky/core/sky_target_ref.h"
#include "planning/deep_sky/ui/constellation_panel_views.h"
#include "planning/deep_sky/ui/hexagon_outline.h"
#include "planning/deep_sky/ui/night_target_parts.h"
#include "planning/deep_sky/ui/night_timeline_bar.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

// Caps the timeline's lanes, not the list below it, which shows a row for each ranked
// constellation.
constexpr std::size_t kTimelineRows = 5;

QColor dimText(const ThemeColors& colors) { return colors.dimText; }

QString text(const common::AppLocalizations& messages, std::string_view key) {
  return QString::fromStdString(messages.message(key));
}

// What the list shows: the planning time (the timeline's "now"), the place,
// the night and each row's ranking.
std::string rowsKey(const ConstellationsPanelFrame& frame) {
  // Coordinates and scores enter through std::to_string, which writes six decimals, so a smaller
  // difference leaves the key equal and the rows in place. Data that should force a rebuild when
  // it changes has to be part of this string.
  std::string key = std::to_string(frame.planningTimeMs) + "|" + std::to_string(frame.latitude) + "|" +
                    std::to_string(frame.longitude);
  // Without a night window this part is left out, so gaining or losing the window also changes the
  // key.
  if (frame.window)
    key += "|" + std::to_string(frame.window->nightStartMs) + "|" + std::to_string(frame.window->darkStartMs);
  for (const RankedConstellation& row : frame.rows) {
    // The visibility intervals enter by their number, next to the best time and the score.
    key += "|" + row.entry.abbreviation + "@" + std::to_string(row.ranking.best.timeMs) + "/" +
           std::to_string(row.ranking.score) + "/" + std::to_string(row.ranking.intervals.size());
  }
  return key;
}

}  // namespace

// The head and the chevron get separate callbacks: `onUse` answers a tap on the head, `onToggle`
// one on the chevron. Neither changes `expanded_` here; the owner does that through setExpanded.
// The facts are not built until the row is expanded, so collapsed rows cost no facts view.
ConstellationRowView::ConstellationRowView(ConstellationRow row, QWidget* leading, bool expanded,
                                           std::function<QWidget*()> makeDetails, std::function<void()> onUse,
                                           std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent),
      row_(std::move(row)),
      expanded_(expanded),
      makeDetails_(std::move(makeDetails)),
      fade_({.duration = std::chrono::milliseconds(180), .curve = platform::ui::curves::easeOutCubic}) {
  setObjectName("constellationRow");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 6, 0, 6);
  column->setSpacing(0);

  head_ = new common::InkRowHead(std::move(onUse), 8, this);

  head_->setObjectName("constellationRowHead");
  auto* line = new QHBoxLayout(head_);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  // A null leading picture also drops its gap, so the texts then start at the row's edge.
  if (leading) {
    line->addWidget(leading, 0, Qt::AlignTop);
    line->addSpacing(10);
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  auto* title = new common::ThemedText(row_.title, {.weight = 700, .maxLines = 2});
  title->setObjectName("constellationRowTitle");
  texts->addWidget(title);
  QStringList subtitle;
  for (const QString& part : row_.subtitleParts) subtitle << part;
  texts->addWidget(new common::ThemedText(subtitle.join(QStringLiteral("  ")),
                                          {.sizeFactor = 0.85, .color = dimText, .maxLines = 2}));
  texts->addSpacing(3);
  auto* chips = new QWidget;
  chips->setObjectName("constellationRowChips");
  auto* wrap = new common::WrapLayout(chips, 8, 4);
  for (const InfoChip& chip : row_.chips) {
    // The colour is worked out from the theme colours passed in at call time, not fixed when the
    // row is built. A chip's own fixed colour wins over its palette role. Both are captured by
    // value because the row's data may outlive neither the loop variable nor a move.
    wrap->addWidget(new SummaryChip(chip.icon, chip.text,
                                    [colour = chip.colour, fixed = chip.fixedColour](const ThemeColors& colors) {
                                      return fixed ? *fixed : summaryChipColour(colors, colour);
                                    }));
  }
  texts->addWidget(chips);
  line->addLayout(texts, 1);
  line->addSpacing(8);
  chevron_ = new common::ExpandableSectionHeader(expanded_, std::move(onToggle));
  chevron_->setObjectName("constellationRowChevron");
  line->addWidget(chevron_, 0, Qt::AlignVCenter);
  column->addWidget(head_);

  // The fade may run with no facts view, because `makeDetails_` can be empty or return null. The
  // cast relies on showDetails having installed a QGraphicsOpacityEffect before it leaves
  // `details_` set.
  fadeListener_ = fade_.addListener([this] {
    if (!details_) return;
    static_cast<QGraphicsOpacityEffect*>(details_->graphicsEffect())->setOpacity(fade_.value());
  });
  // Collapsing keeps the facts until the reverse fade has ended, and only then removes them.
  // Deletion is deferred to the event loop since this runs inside the animation's notification,
  // and clearing `details_` at once lets the next expansion build a new view.
  fadeStatusListener_ = fade_.addStatusListener([this](platform::ui::AnimationStatus status) {
    if (status != platform::ui::AnimationStatus::dismissed || !details_) return;
    details_->hide();
    details_->deleteLater();
    details_ = nullptr;
  });
  // A row that starts expanded is set to the end of the fade first, so showDetails gives its
  // effect opacity 1 and the facts appear without fading in.
  if (expanded_) {
    fade_.setValue(1);
    showDetails();
  }
}

ConstellationRowView::~ConstellationRowView() = default;

void ConstellationRowView::showDetails() {
  // Facts that are still fading out are kept when the row is opened again, so a quick second tap
  // brings the same widget back instead of adding another.
  if (details_ || !makeDetails_) return;
  details_ = makeDetails_();
  if (!details_) return;
  details_->setParent(this);
  // The effect starts at the fade's current value, normally 0 on a fresh expansion. Without this
  // the facts would flash fully opaque before the first animation step.
  auto* effect = new QGraphicsOpacityEffect(details_);
  effect->setOpacity(fade_.value());
  details_->setGraphicsEffect(effect);
  auto* column = static_cast<QVBoxLayout*>(layout());
  column->addWidget(details_);
  details_->show();
}

void ConstellationRowView::setExpanded(bool expanded) {
  // The panel calls this for each row on a light layout pass, so an unchanged row must return here
  // and not restart its fade.
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  chevron_->setExpanded(expanded);
  if (expanded) {
    // The facts have to exist before the fade starts, as the listener skips its steps while
    // `details_` is null.
    showDetails();
    fade_.forward();
  } else {
    fade_.reverse();
  }
}

ConstellationsTonightPanel::ConstellationsTonightPanel(bool showTitle, ConstellationLeadingBuilder leadingBuilder,
                                                       QWidget* parent, ConstellationsPanelServices services)
    : NightListCard("constellationsTonightPanel", "constellationsTonightContent", parent), showTitle_(showTitle), leadingBuilder_(std::move(leadingBuilder)) {
  // The state must exist before the first layout, which reads its frame. Later changes go through
  // scheduleLayout instead of laying out inside the state's own callback.
  state_ = std::make_unique<ConstellationsTonightPanelState>(std::move(services), [this] { scheduleLayout(); });
  state_->start();
  layOutNow();
}

// The state is disposed while the panel's members are still alive, since its callback captures
// `this`.
ConstellationsTonightPanel::~ConstellationsTonightPanel() { state_->dispose(); }

void ConstellationsTonightPanel::layOut(bool newMessages) {
  const ConstellationsPanelFrame frame = state_->frame();
  // Rows are reused if a list is already shown, the messages are the same and the key matches.
  // This keeps the widgets, and so their running fades. If one row is open and another's chevron
  // is tapped, the loop closes the first and opens the second in the same pass, because each row
  // compares its own key with the single expanded abbreviation.
  if (frame.content == ConstellationsPanelFrame::Content::list && !rows_.empty() && !newMessages &&
      shownRowsKey_ == rowsKey(frame)) {
    // Only the expansion moved: the rows stay, turn their chevrons and fade.
    for (ConstellationRowView* row : rows_) {
      row->setExpanded(state_->expandedAbbreviation() == row->row().key);
    }
    return;
  }
  auto* column = static_cast<QVBoxLayout*>(content()->layout());
  common::clearLayout(column);
  // `rows_` holds plain pointers to widgets owned by the content, so it is emptied together with
  // the layout. The key goes too: after any other content, the next list is built afresh.
  rows_.clear();
  shownRowsKey_.reset();
  shown_ = frame.content;
  switch (frame.content) {
    // A frame with this content must carry a target, as it is dereferenced without a test.
    case ConstellationsPanelFrame::Content::selected:
      layOutSelected(*frame.selected);
      return;
    case ConstellationsPanelFrame::Content::loading:
      column->addWidget(new CatalogueLoadingLine(*messages()));
      return;
    case ConstellationsPanelFrame::Content::noPlanning: {
      auto* message = new common::ThemedText(text(*messages(), "night_deep_sky_no_dark_window"));
      message->setObjectName("constellationsNoDarkness");
      column->addWidget(message);
      return;
    }
    case ConstellationsPanelFrame::Content::list:
      layOutList(frame);
      return;
  }
}

void ConstellationsTonightPanel::layOutSelected(const ConstellationTarget& target) {
  auto* column = static_cast<QVBoxLayout*>(content()->layout());
  const ConstellationPanelViews& views = constellationPanelViewsPort.get();
  // Both an empty view function and a null widget from it mean the view is left out; the year card
  // below follows the same rule.
  if (views.header) {
    if (QWidget* header = views.header(target, showTitle_, content())) column->addWidget(header);
  }
  column->addSpacing(10);
  const std::optional<std::string> key = constellationMessageKey(target.abbreviation);
  const std::string title = key ? localizedSkyName(skyNameLocaleOf(this), *key, target.name) : target.name;
  if (views.yearVisibilityCard) {
    if (QWidget* card =
            views.yearVisibilityCard(constellationTargetRef(target.abbreviation, target.raHours, target.declination),
                                     title, uniqueAliases(title, {target.name, target.abbreviation}), content())) {
      column->addWidget(card);
    }
  }
}

QWidget* ConstellationsTonightPanel::leadingFor(const std::string& abbreviation) {
  // A builder given to the constructor has the last word: if it returns null, the row has no
  // leading picture. The hexagon stands in only when there is no builder and the port gives no
  // icon.
  if (leadingBuilder_) return leadingBuilder_(content(), abbreviation);
  const ConstellationPanelViews& views = constellationPanelViewsPort.get();
  if (views.figureIcon) {
    if (QWidget* icon = views.figureIcon(abbreviation, content())) return icon;
  }
  return new HexagonOutline(48, content());
}

void ConstellationsTonightPanel::layOutList(const ConstellationsPanelFrame& frame) {
  auto* column = static_cast<QVBoxLayout*>(content()->layout());
  const common::AppLocalizations& messages = *this->messages();

  auto* header = new QWidget;
  header->setObjectName("constellationsHeader");
  auto* line = new QHBoxLayout(header);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  line->addWidget(new HexagonOutline(20), 0, Qt::AlignVCenter);
  line->addSpacing(8);
  const QString title = text(messages, "title_constellations");
  line->addWidget(new common::ThemedText(title, {.sizeFactor = 1.15, .weight = 700, .maxLines = 1}), 1,
                  Qt::AlignVCenter);
  line->addWidget(common::buildInfoButton(text(messages, "info_constellations_body"), title), 0, Qt::AlignVCenter);
  column->addWidget(header);
  column->addSpacing(4);
  auto* subtitle = new common::ThemedText(frame.window ? nightStartSubtitle(this, messages, frame.window->darkStartMs)
                                                       : text(messages, "night_deep_sky_no_dark_window"),
                                          {.sizeFactor = 0.85, .color = dimText});
  subtitle->setObjectName("constellationsSubtitle");
  column->addWidget(subtitle);
  column->addSpacing(10);

  // Returning here leaves `shownRowsKey_` unset, so an empty list is laid out anew on each pass.
  // It also guards the timeline below, which dereferences the window: a frame with rows must have
  // one.
  if (frame.rows.empty()) {
    auto* none = new common::ThemedText(text(messages, "night_deep_sky_no_dark_window"));
    none->setObjectName("constellationsNoDarkness");
    none->setContentsMargins(0, 8, 0, 8);
    column->addWidget(none);
    return;
  }

  const common::FormatContext format = common::formatContextOf(this);
  const std::optional<SkyNameLocale> locale = skyNameLocaleOf(this);
  std::vector<ConstellationRow> rows;
  rows.reserve(frame.rows.size());
  // The rows keep the frame's order, which lets the loops below pair `rows[i]` with
  // `frame.rows[i]`.
  for (const RankedConstellation& ranked : frame.rows)
    rows.push_back(constellationRow(messages, format, locale, ranked));

  // The constellations share the theme's accent, as their figure icons do.
  const QColor accent = platform::ui::Theme::of(this).colors().accent;
  std::vector<NightTimelineBarRow> lanes;
  // Twelve rows give five lanes, three rows give three.
  for (std::size_t i = 0; i < rows.size() && i < kTimelineRows; ++i) {
    lanes.push_back({rows[i].shortTitle.toStdString(), rows[i].ranking, accent});
  }
  column->addWidget(new NightTimelineBar(
      *frame.window, lanes, frame.latitude, frame.longitude, text(messages, "night_deep_sky_visibility_title"),
      text(messages, "text_night"), moonLitText(messages, frame.moonIlluminatedFraction), content()));
  column->addSpacing(12);

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RankedConstellation& ranked = frame.rows[i];
    ConstellationRow& row = rows[i];
    const ConstellationTarget target = constellationTargetOf(ranked);
    // The abbreviation and short title are copied out because `row` is moved into its view below,
    // and the callbacks and leadingFor still need them.
    const std::string abbreviation = row.key;
    const std::string shortTitle = row.shortTitle.toStdString();
    // Right ascension turns 24 hours into 360°, so one hour is 15°: 5.5 h becomes 82.5°.
    ConstellationFactsInput facts{.raDegrees = target.raHours * 15,
                                  .declination = target.declination,
                                  .best = ranked.ranking.best,
                                  .target = constellationTargetRef(abbreviation, target.raHours, target.declination),
                                  .title = shortTitle,
                                  .aliases = uniqueAliases(shortTitle, {row.englishName, abbreviation})};
    // The port is read when the row expands, not now. The view is made without a parent, which
    // showDetails then supplies.
    const auto makeDetails = [facts = std::move(facts)]() -> QWidget* {
      const ConstellationPanelViews& views = constellationPanelViewsPort.get();
      return views.facts ? views.facts(facts, nullptr) : nullptr;
    };
    // The callbacks hold their own copies of the target and abbreviation, as the loop's variables
    // are gone by the time of a tap. The expansion is taken from the state, so an open row stays
    // open through a rebuild.
    auto* view = new ConstellationRowView(
        std::move(row), leadingFor(abbreviation), state_->expandedAbbreviation() == abbreviation, makeDetails,
        [this, target] { state_->useConstellationTarget(target); },
        [this, abbreviation] { state_->toggleConstellationRow(abbreviation); }, content());
    column->addWidget(view);
    rows_.push_back(view);
  }
  // Stored last, once `rows_` matches the frame, so that an equal key on a later pass vouches for
  // the rows on screen.
  shownRowsKey_ = rowsKey(frame);
}

}  // namespace orvane::planning
