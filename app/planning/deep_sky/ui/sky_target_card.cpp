/*
 * Builds a framed card that wraps a target's facts and, when the port supplies one, places a
 * year-visibility card beneath them. The layout margins and the painted frame share the same top
 * offset, so the content stays inside the border. A helper converts plain facts into the texts and
 * strings the card takes.
 */
#include "planning/deep_sky/ui/sky_target_card.h"

#include <QPainter>
#include <QVBoxLayout>
#include <utility>

#include "common/widgets/controls/wrap_layout.h"
#include "planning/deep_sky/ui/fact_box.h"
#include "planning/deep_sky/ui/ports.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

// Empty strip above the frame. It enters both the top margin (8 + 10 = 18) and the painted
// rectangle, so the two move together.
constexpr int kFrameTop = 8;
constexpr int kPadding = 10;

}  // namespace

SkyTargetCard::SkyTargetCard(const std::vector<FactText>& facts, SkyTargetRef target, QString title,
                             QStringList aliases, QWidget* parent)
    : QWidget(parent), target_(std::move(target)) {
  setObjectName("skyTargetCard");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kFrameTop + kPadding, kPadding, kPadding);
  column->setSpacing(0);
  auto* factsView = new QWidget(this);
  factsView->setObjectName("skyTargetFacts");
  auto* wrap = new common::WrapLayout(factsView, 8, 8);
  wrap->setContentsMargins(0, 0, 0, 0);
  for (const FactText& fact : facts) wrap->addWidget(new FactBox(fact.label, fact.value, factsView));
  column->addWidget(factsView);
  // The port is read once, during construction; a view registered later does not appear in an
  // existing card.
  if (const auto& yearVisibilityCard = deepSkyTargetViewsPort.get().targetYearVisibilityCard) {
    // The parameter was moved from above, so the member is passed. A null card adds no gap either.
    if (QWidget* card = yearVisibilityCard(target_, title, aliases, this)) {
      column->addSpacing(10);
      column->addWidget(card);
    }
  }
  Theme::repaintOnChange(this);
}

void SkyTargetCard::paintEvent(QPaintEvent*) {
  const auto& colours = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surfaceAlt);
  // The half-unit inset keeps the 1-unit border inside the widget: at width 300 its centre line
  // runs from 0.5 to 299.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, kFrameTop + 0.5, -0.5, -0.5), 8, 8);
}

SkyTargetCard* makeSkyTargetFactsCard(const SkyTargetFacts& facts, QWidget* parent) {
  QStringList aliases;
  for (const std::string& alias : facts.aliases) aliases << QString::fromStdString(alias);
  return new SkyTargetCard(skyTargetFactTexts(parent, facts), facts.target, QString::fromStdString(facts.title),
                           std::move(aliases), parent);
}

}  // namespace orvane::planning
