/*
 * Builds the learn branch of the catalogue tree in one nested expression: three leaf entries
 * without a visibility rule, which therefore count as shown.
 */
#include "home/catalogue/feature_catalog_sections.h"

namespace orvane::home {

// Only the community entry has search words, in simplified and traditional Chinese and in English,
// so they do not depend on the display language. The migration entry's description key says
// general although its id says learn: keys are looked up as written, not derived from ids.
FeatureCatalogEntry buildLearnSection() {
  return {.id = "learn",
          .label = vivizMessage("home_menu_section_learn"),
          .description = vivizMessage("fi_desc_section_learn"),
          .icon = "school_outlined",
          .children = {{.id = "learn.tutorials",
                        .label = vivizMessage("home_menu_tutorials"),
                        .description = vivizMessage("fi_desc_learn_tutorials"),
                        .icon = "ondemand_video_rounded"},
                       {.id = "learn.community",
                        .label = vivizMessage("home_menu_community"),
                        .description = vivizMessage("fi_desc_learn_community"),
                        .icon = "forum_outlined",
                        .keywords = {"论坛", "社区", "反馈", "意见反馈", "論壇", "社群", "回饋", "意見回饋", "forum",
                                     "community", "feedback", "BBS"}},
                       {.id = "learn.pro_migration",
                        .label = vivizMessage("pro_migration_menu"),
                        .description = vivizMessage("fi_desc_general_pro_migration"),
                        .icon = "manage_search_rounded"}}};
}

}  // namespace orvane::home
