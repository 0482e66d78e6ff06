/*
 * Lets every id but one through without running the staff check.
 */
#include "home/front_page/tool_visibility.h"

#include "common/backend/signed_in_user.h"

namespace orvane::home {

bool isToolVisible(std::string_view toolId) { return toolId != "horizon_bodies" || common::isStaffUser(); }

}  // namespace orvane::home
