/*
 * Builds the skyglow card's widgets from one SkyglowDomeCardState. setState and theme changes
 * replace the whole tree through rebuild(), so the child widgets need no updates of their own from
 * the card; only the attribution is set again in place, when the number of skyglow entries in the
 * network log changes. buildStatus chooses between spinner, failure, plain message and summary,
 * and rebuild() adds the panorama or the dome view below it when there is a glow to show. The
 * summary functions give message keys with values, which lineText turns into the view's language.
 */
#include "planning/skyglow/ui/skyglow_dome_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>
#include <cmath>
#include <set>
#include <string>

#include "common/l10n/view_message.h"
#include "common/net/network_log.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/view_text.h"
#include "planning/milky_way/ui/sky_dome_view.h"
#include "planning/skyglow/ui/skyglow_bortle_readout.h"
#include "planning/skyglow/ui/skyglow_panorama_painter.h"
#include "planning/skyglow/ui/skyglow_view_switch.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::Theme;

// Indexed by the compass point of a summary line, clockwise from north: 0 gives direction_north, 2
// direction_east, 7 direction_northwest. The order must stay as it is.
constexpr const char* kCompassKeys[] = {"direction_north", "direction_northeast", "direction_east",
                                        "direction_southeast", "direction_south", "direction_southwest",
                                        "direction_west", "direction_northwest"};

// A Material icon in a square of its size, in a theme colour.
class IconView : public QWidget {
 public:
  IconView(std::string icon, int size, bool accent, QWidget* parent = nullptr)
      : QWidget(parent), icon_(std::move(icon)), accent_(accent) {
    setFixedSize(size, size);
    // paintEvent looks the colour up each time and accent_ holds only the choice between two, so a
    // repaint is enough after a theme change.
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), icon_, accent_ ? colors.accent : colors.dimText,
                                    width());
  }

 private:
  std::string icon_;
  bool accent_;
};

// Font and colour are fixed when the label is made. A theme change reaches these labels because
// the card is then rebuilt.
QLabel* textLabel(const QString& text, QFont font, QColor color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

// Tests whether the optionals are set, not their values, so compass point 0 (north) and 0 degrees
// are still filled in. Compass point 2 with 15 degrees gives "dir" the text of direction_east and
// "deg" the text 15.
QString lineText(const QWidget* context, const SkyglowSummaryLine& line) {
  common::MessageArguments arguments;
  if (line.compassPoint) {
    arguments["dir"] = common::viewMessage(context, kCompassKeys[*line.compassPoint]).toStdString();
  }
  if (line.degrees) arguments["deg"] = std::to_string(*line.degrees);
  return common::viewMessage(context, line.key, arguments);
}

// A summary row: the icon, 8 apart, the text.
QWidget* summaryRow(std::string icon, bool accentIcon, QLabel* text, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(new IconView(std::move(icon), 18, accentIcon, row), 0, Qt::AlignTop);
  layout->addWidget(text, 1);
  return row;
}

// Counts the entries under the log source that skyglowTileCache() is made with; the two names must
// match.
std::size_t skyglowEntryCount() {
  return common::networkLog().networkLogEntriesFor(std::set<std::string>{"skyglow"}).size();
}

}  // namespace

// Without a distinct dome the line is a bare key with neither direction nor degrees. Otherwise
// both values come from the same brightest glow, the height rounded to whole degrees with halves
// away from zero: 12.5 becomes 13.
SkyglowSummaryLine skyglowHeadline(const planning::SkyglowDome& dome, double skyglowLevel) {
  if (!planning::hasDistinctDome(dome, skyglowLevel)) return {.key = "skyglow_in_bright_area"};
  const planning::BrightestGlow glow = planning::brightestGlow(dome);
  return {.key = "skyglow_brightest_dome",
          .compassPoint = planning::compassPointOf(glow.azimuth),
          .degrees = std::lround(glow.domeHeight)};
}

SkyglowSummaryLine skyglowMilkyWayLine(const planning::SkyglowDome& dome, double latitude, double skyglowLevel) {
  const planning::MilkyWayRise rise = planning::milkyWayRise(dome, latitude, skyglowLevel);
  // Settled first, so that azimuth and culmination are used only when there is a rise. The two
  // other kinds differ only in their key.
  if (rise.kind == planning::MilkyWayRiseKind::never) return {.key = "skyglow_mw_never"};
  return {.key = rise.kind == planning::MilkyWayRiseKind::intoGlow ? "skyglow_mw_rise_glow" : "skyglow_mw_rise_clear",
          .compassPoint = planning::compassPointOf(rise.azimuth),
          .degrees = std::lround(rise.culmination)};
}

SkyglowDomeCard::SkyglowDomeCard(std::function<void()> onRefresh, QWidget* parent,
                                 std::function<void(bool)> onShowDome)
    : QWidget(parent), onRefresh_(std::move(onRefresh)), onShowDome_(std::move(onShowDome)) {
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  // Taken before listening starts, so entries already in the log do not count as a change.
  seenSkyglowEntries_ = skyglowEntryCount();
  networkListener_ = common::networkLog().addListener([this] { refreshAttribution(); });
  Theme::repaintOnChange(this, [this] { rebuild(); });
  rebuild();
}

void SkyglowDomeCard::setState(SkyglowDomeCardState state) {
  state_ = std::move(state);
  rebuild();
}

void SkyglowDomeCard::refreshAttribution() {
  const std::size_t count = skyglowEntryCount();
  // The log also reports entries of other sources, which leave this count as it was. Comparing for
  // inequality lets a shrunken log count as a change too.
  if (count == seenSkyglowEntries_ || !attribution_) return;
  seenSkyglowEntries_ = count;
  attribution_->setText(common::viewMessage(this, "skyglow_attribution"));
}

void SkyglowDomeCard::rebuild() {
  // rebuild() may be reached from an event of a widget inside the old card. deleteLater keeps that
  // widget alive until control is back in the event loop, where a plain delete would destroy it
  // during its own handler.
  if (card_) card_->deleteLater();
  const Theme& theme = Theme::of(this);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new IconView("gradient", 20, true, content));
  header->addWidget(
      textLabel(common::viewMessage(this, "title_skyglow_dome"), theme.font(1.15, 700), theme.colors().text, content), 1);
  // Assigned anew on each rebuild, like attribution_ and card_, because the previous button goes
  // away with the old card.
  refresh_ = new common::RefreshButton(onRefresh_, state_.refreshing, content);
  header->addWidget(refresh_);
  column->addLayout(header);
  column->addSpacing(6);
  auto* controls = new QHBoxLayout;
  controls->setSpacing(8);
  // Built under the card, which reaches the messages, then moved into the row.
  controls->addWidget(new SkyglowBortleReadout(this), 1);
  controls->addWidget(new SkyglowViewSwitch(
      state_.showDome, [this](bool showDome) { if (onShowDome_) onShowDome_(showDome); }, this));
  column->addLayout(controls);
  column->addSpacing(10);
  column->addWidget(buildStatus());
  // A clean sky shows its text instead of the sky area.
  const bool skyArea = state_.dome && !isCleanSky(*state_.dome, state_.skyglowLevel);
  if (skyArea && !state_.showDome) {
    column->addSpacing(8);
    // The painter gets its own shared copy of the dome, so it does not depend on state_, which the
    // next setState replaces.
    column->addWidget(new SkyglowPanoramaPainter({.dome = std::make_shared<const SkyglowDome>(*state_.dome),
                                               .time = state_.time,
                                               .latitude = state_.latitude,
                                               .longitude = state_.longitude},
                                              this));
  }
  // The dome view needs actual coordinates and is left out without them, while the panorama takes
  // them as optionals and is shown either way.
  if (skyArea && state_.showDome && state_.latitude && state_.longitude) {
    column->addSpacing(8);
    column->addWidget(new SkyDomeView(
        {.time = state_.time,
         .latitude = *state_.latitude,
         .longitude = *state_.longitude,
         .skyglowDome = std::make_shared<const planning::SkyglowDome>(*state_.dome),
         .offeredLayers = {SkyDomeLayer::lightPollution, SkyDomeLayer::terrain,
                           SkyDomeLayer::halpha},
         .initiallyOn = {SkyDomeLayer::lightPollution, SkyDomeLayer::terrain}},
        this));
  }
  // Here the failure stands below a dome that is still on display. Without a dome buildStatus
  // shows it in place of the summary, so the two conditions exclude each other and the line
  // appears once.
  if (state_.dome && state_.failure) {
    column->addSpacing(6);
    column->addWidget(new common::SourceFailureLine(*state_.failure, this));
  }

  column->addSpacing(6);
  const common::TextStyle caption = common::captionTextStyle(this);
  // Kept as a member so that refreshAttribution can set its text and statusTexts can leave it out.
  attribution_ = textLabel(common::viewMessage(this, "skyglow_attribution"), caption.font, caption.color, content);
  column->addWidget(attribution_);

  card_ = common::buildRoundedCard(content, this);
  outer_->addWidget(card_);
}

// The first matching case wins, so the order matters: the spinner and the failure appear only
// without a dome, and a dome already at hand stays visible while another is sampled. The widget is
// returned without a parent and gets one when rebuild() adds it to the column.
QWidget* SkyglowDomeCard::buildStatus() {
  const Theme& theme = Theme::of(this);
  auto* status = new QWidget;
  auto* statusColumn = new QVBoxLayout(status);
  statusColumn->setSpacing(0);
  const common::TextStyle caption = common::captionTextStyle(this);

  if (state_.sampling && !state_.dome) {
    statusColumn->setContentsMargins(0, 30, 0, 30);
    statusColumn->addWidget(new common::LoadingSpinner(std::nullopt, 4, {}, status), 0, Qt::AlignHCenter);
    statusColumn->addSpacing(12);
    QLabel* text = textLabel(common::viewMessage(this, "skyglow_sampling"), theme.font(), theme.colors().text, status);
    text->setAlignment(Qt::AlignCenter);
    statusColumn->addWidget(text);
    return status;
  }
  if (!state_.dome && state_.failure) {
    statusColumn->setContentsMargins(8, 22, 8, 22);
    // Built under the card, which reaches the messages, then moved into the column.
    statusColumn->addWidget(new common::SourceFailureLine(*state_.failure, this));
    return status;
  }
  // The test for a missing dome has to come first, as isCleanSky is given the dereferenced dome. A
  // clean dome gives skyglow_clean even when noPlace is set.
  if (!state_.dome || isCleanSky(*state_.dome, state_.skyglowLevel)) {
    statusColumn->setContentsMargins(8, 22, 8, 22);
    // Without a place nothing was sampled: no claim of a clean sky.
    const char* key = !state_.dome && state_.noPlace ? "md_no_location" : "skyglow_clean";
    QLabel* text = textLabel(common::viewMessage(this, key), caption.font, caption.color, status);
    text->setAlignment(Qt::AlignCenter);
    statusColumn->addWidget(text);
    return status;
  }
  statusColumn->setContentsMargins(0, 0, 0, 0);
  // The cases above have returned for a missing dome, so the dereference holds from here on.
  const planning::SkyglowDome& dome = *state_.dome;
  QLabel* headline =
      textLabel(lineText(this, skyglowHeadline(dome, state_.skyglowLevel)), theme.font(1.0, 600), theme.colors().text, status);
  statusColumn->addWidget(summaryRow("lightbulb", true, headline, status));
  // The Milky Way line is worked out from the latitude, so without a place only the headline is
  // shown.
  if (state_.latitude) {
    statusColumn->addSpacing(6);
    QLabel* line = textLabel(lineText(this, skyglowMilkyWayLine(dome, *state_.latitude, state_.skyglowLevel)),
                             caption.font, caption.color, status);
    statusColumn->addWidget(summaryRow("blur_circular", false, line, status));
  }
  return status;
}

// Finds the status by elimination: of the labels at any depth in the card, it leaves out the
// attribution by pointer, the title by its text and the Bortle readout by its object name. Another
// label added to the card would therefore turn up here, and the readout's name must match the one
// set in its constructor.
QStringList SkyglowDomeCard::statusTexts() const {
  QStringList texts;
  if (!card_) return texts;
  for (const QLabel* label : card_->findChildren<QLabel*>()) {
    if (label != attribution_ && label->text() != common::viewMessage(this, "title_skyglow_dome") &&
        label->objectName() != QStringLiteral("skyglowBortleReadout")) {
      texts << label->text();
    }
  }
  return texts;
}

}  // namespace orvane::planning
