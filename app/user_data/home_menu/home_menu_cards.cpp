#include "user_data/home_menu/home_menu_cards.h"

#include "common/backend/signed_in_user.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/log.h"
#include "user_data/home_menu/ports.h"

namespace orvane::user_data {

std::vector<HomeMenuCardEntry> cardMenuEntries() {
  return {
      {.identifier = "cards.photo", .icon = "photo_camera_outlined", .labelKey = "home_menu_tool_photo"},
      {.identifier = "cards.exposure", .icon = "exposure_outlined", .labelKey = "text_exposure", .cardsCatalogue = true},
      {.identifier = "cards.sun_moon", .icon = "wb_twilight_outlined", .labelKey = "text_sun_moon",
       .cardsCatalogue = true},
      {.identifier = "cards.star", .icon = "star_outline", .labelKey = "home_menu_tool_star"},
      {.identifier = "cards.tide", .icon = "waves_outlined", .labelKey = "home_menu_tool_tide"},
      {.identifier = "cards.weather", .icon = "cloudy_snowing", .labelKey = "title_weather", .cardsCatalogue = true},
      {.identifier = "cards.aurora", .image = "images/label_aurora.png", .labelKey = "text_aurora",
       .cardsCatalogue = true},
      {.identifier = "cards.measure", .icon = "straighten_outlined", .labelKey = "home_menu_tool_measure"},
  };
}

void openCardMenuEntry(const QWidget* context, const HomeMenuCardEntry& entry) {
  const auto& openers = homeMenuCardsPort.get().cardOpeners;
  const auto opener = openers.find(entry.identifier);
  if (opener == openers.end() || !opener->second) {
    platform::logLine("[home menu] no opener for " + entry.identifier);
    common::showSnackMessage(context, common::viewMessage(context, "front_page_card_unavailable"));
    return;
  }
  opener->second(context);
}

void openModelReview(const QWidget* context) {
  // Staff rights are read at the tap: a sign-out since the menu was built
  // closes the entry.
  if (!common::isStaffUser()) return;
  const auto& open = homeMenuCardsPort.get().openModelReviewPage;
  if (!open) {
    platform::logLine("[home menu] the model review page is not available");
    common::showSnackMessage(context, common::viewMessage(context, "front_page_card_unavailable"));
    return;
  }
  open(context);
}

}  // namespace orvane::user_data
