#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "planning/deep_sky/core/sky_target_ref.h"
#include "planning/deep_sky/sky_target_facts.h"

namespace orvane::planning {

// The card of a fixed sky target that is not a catalogue object (a star, a
// constellation): its facts as FactBox items in a wrap (8 by 8), then 10
// units below them the target's year-visibility card, in a full-width frame
// (surface-alt, 1-unit border, corners 8, padding 10) 8 units below its top.
class SkyTargetCard : public QWidget {
 public:
  SkyTargetCard(const std::vector<FactText>& facts, SkyTargetRef target, QString title, QStringList aliases,
                QWidget* parent = nullptr);

  const SkyTargetRef& target() const { return target_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SkyTargetRef target_;
};

// The card of `facts` with the texts of skyTargetFactTexts, read through
// `parent`'s messages and the planning context now.
SkyTargetCard* makeSkyTargetFactsCard(const SkyTargetFacts& facts, QWidget* parent);

}  // namespace orvane::planning
