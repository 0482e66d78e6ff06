#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QUrl>

#include "platform/web/web_page_host.h"

namespace orvane::common::inline widgets {

// What the features with an embedded web page (map engines, viewers, hidden
// fetcher pages) ask of it: load a page, run a script in it.
struct WebPageBridge {
  platform::web::WebPageHost& controller;
};

// Asks the page to load `url`; completes when the engine has accepted the
// request (not when the page has loaded).
QCoro::Task<void> loadPageUrl(WebPageBridge bridge, QUrl url);

// Runs `script` in the loaded page; completes when it has run. Its value is
// dropped.
QCoro::Task<void> runPageScript(WebPageBridge bridge, QString script);

}  // namespace orvane::common::widgets
