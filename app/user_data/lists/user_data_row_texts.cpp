/*
 * Collects the texts of list rows from two message catalogues into one builder. Most come from the
 * application's own catalogue, the camera and terrain labels from the cards catalogue.
 */
#include "user_data/lists/user_data_row_texts.h"

#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"

namespace orvane::user_data {

user_data::UserDataRowBuilder userDataRowBuilderFor(const common::AppLocalizations& messages,
                                                    const common::AppLocalizations& cardMessages) {
  const l10n::viviz::Messages texts(messages);
  const l10n::cards::Messages cards(cardMessages);
  // The builder holds its own strings. Labels are read by the numeric value of the category, so a
  // swapped entry would mislabel rows without any error.
  user_data::UserDataRowBuilder builder;
  builder.untitledPlan = texts.udlUntitledPlan();
  builder.untitledItem = texts.udlUntitledMarker();
  builder.emptyTitle = texts.textUntitled();
  builder.draftPlanTitle = texts.planDraftTitle();
  // In IconCategory order: general, camera, terrain, building, travel, nature, other.
  builder.categoryLabels = {texts.udlCategoryGeneral(),  cards.textCamera(),         cards.textTerrain(),
                            texts.udlCategoryBuilding(), texts.udlCategoryTravel(),  texts.udlCategoryNature(),
                            texts.udlCategoryOther()};
  return builder;
}

}  // namespace orvane::user_data
