#include "user_data/markers/marker_category_text.h"

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "user_data/markers/core/marker_category_label.h"

namespace orvane::user_data {

QString markerCategoryText(const QObject* messagesFrom, std::string_view name) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(messagesFrom));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(messagesFrom));
  switch (markerCategoryLabelOf(name)) {
    case MarkerCategoryLabel::general:
      return common::qStr(texts.udlCategoryGeneral());
    case MarkerCategoryLabel::terrain:
      return common::qStr(cards.textTerrain());
    case MarkerCategoryLabel::camera:
      return common::qStr(cards.textCamera());
    case MarkerCategoryLabel::travel:
      return common::qStr(texts.udlCategoryTravel());
    case MarkerCategoryLabel::building:
      return common::qStr(texts.udlCategoryBuilding());
    case MarkerCategoryLabel::nature:
      return common::qStr(texts.udlCategoryNature());
    case MarkerCategoryLabel::other:
      break;
  }
  return common::qStr(cards.textCategory());
}

}  // namespace orvane::user_data
