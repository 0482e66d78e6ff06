/*
 * Keeps one shared set of hooks for the process.
 */
#include "home/shell/home_page_hooks.h"

namespace orvane::home {

HomePageHooks& homePageHooks() {
  static HomePageHooks hooks;
  return hooks;
}

}  // namespace orvane::home
