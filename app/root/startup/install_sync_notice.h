#pragma once

class QWidget;

namespace orvane::root {

// Gives the sync failure notice the application's lifecycle and the root
// view's messenger (`root`), and makes it the sync service's failure hook.
void installSyncNotice(QWidget* root);

}  // namespace orvane::root
