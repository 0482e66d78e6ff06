#pragma once

#include <memory>
#include <string>

namespace orvane::platform::services {

// Hands addresses to another application, such as the user's web browser.
// Implemented by the system's launcher and by tests' recorders; callers go
// through openExternalUrl, which judges the address first.
class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // Asks the system to open `url` in an external application; `windowName`
  // names the window where the platform supports it ("_blank"). Answers false
  // when nothing could open it.
  virtual bool openExternal(const std::string& url, const std::string& windowName) = 0;
};

// What became of a request to open an address.
enum class UrlOpening {
  opened,   // an application took it
  refused,  // not an address the app hands on; the launcher never saw it
  failed,   // no application could open it
};

// Opens `url` (percent-encoded) with the installed launcher when it is an
// absolute address with a host whose scheme, in any case, is http, https or
// ms-outlook (the Outlook application's event links); anything else is
// refused with a log line naming its scheme only.
UrlOpening openExternalUrl(const std::string& url, const std::string& windowName);

// Replaces the launcher (tests record instead of opening a browser) and
// answers the one it replaced; none brings back the system's (QDesktopServices).
std::unique_ptr<UrlLauncher> setUrlLauncher(std::unique_ptr<UrlLauncher> launcher);

}  // namespace orvane::platform::services
