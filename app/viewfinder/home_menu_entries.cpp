/*
 * Builds the AR page, without a parent, and resets the AR scene together with the setting that
 * switches it on.
 */
#include "viewfinder/home_menu_entries.h"

#include "viewfinder/ar/ar_scene_store.h"
#include "viewfinder/ar/ui/ar_view_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {

QWidget* buildArViewPage() { return new ArViewPage; }

void resetArView() {
  resetArScene();
  viewfinderSettingValues().arActive.setValue(false);
}

}  // namespace orvane::viewfinder
