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

// Runs `script` in the loaded page (the station map's "updateStation(...);"
// calls, for one); completes when it has run. Its value is dropped, so a
// script whose last value the engine cannot hand back (a function, a DOM
// node) completes normally; a page that went away fails with WebPageError.
QCoro::Task<void> runPageScript(WebPageBridge bridge, QString script);

}  // namespace orvane::common::widgets
