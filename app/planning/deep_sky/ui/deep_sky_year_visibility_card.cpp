/*
 * Shows one deep-sky object's year-visibility card, but creates it only once a localization scope
 * can be found from this widget, because its title and aliases depend on the language. The
 * constructor tries at once; while that fails, parent-change, polish and show events lead back to
 * build(). After that the card stays for good, and a language change only hands it new names.
 */
#include "planning/deep_sky/ui/deep_sky_year_visibility_card.h"

#include <QEvent>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "planning/deep_sky/core/deep_sky_card_names.h"
#include "planning/deep_sky/core/sky_target_ref.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "planning/deep_sky/ui/year_visibility_card.h"

namespace orvane::planning {

DeepSkyYearVisibilityCard::DeepSkyYearVisibilityCard(common::DeepSkyObject object, QWidget* parent)
    : QWidget(parent), object_(std::move(object)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  build();
}

bool DeepSkyYearVisibilityCard::event(QEvent* event) {
  // With card_ set the first term is false, so later reparenting or showing makes no second card.
  if (!card_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish ||
                 event->type() == QEvent::Show)) {
    build();
  }
  return QWidget::event(event);
}

void DeepSkyYearVisibilityCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The names follow the new language; the target, and so its year, stays.
  if (event->type() != QEvent::LanguageChange || !card_) return;
  const auto [title, aliases] = namesOf();
  card_->setTarget(deepSkyTargetRef(object_), title, aliases);
}

std::pair<QString, QStringList> DeepSkyYearVisibilityCard::namesOf() const {
  const DeepSkyCardNames names = deepSkyCardNames(skyNameLocaleOf(this), object_);
  QStringList aliases;
  for (const std::string& alias : names.aliases) aliases << QString::fromStdString(alias);
  return {QString::fromStdString(names.title), aliases};
}

void DeepSkyYearVisibilityCard::build() {
  // Without a scope this returns quietly and leaves card_ null, which is what lets the next event
  // retry.
  if (card_ || !common::LocalizationScope::nearest(this)) return;
  const auto [title, aliases] = namesOf();
  card_ = new YearVisibilityCard(deepSkyTargetRef(object_), title, aliases, this);
  layout()->addWidget(card_);
}

}  // namespace orvane::planning
