#pragma once

#include <memory>
#include <string>

namespace orvane::platform::services {

// Opens addresses in another application, such as the user's web browser.
class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // Asks the system to open `url` in an external application; `windowName`
  // names the window where the platform supports it ("_blank"). Answers false
  // when nothing could open it.
  virtual bool openExternal(const std::string& url, const std::string& windowName) = 0;
};

// The installed launcher; the system's (QDesktopServices) unless replaced.
UrlLauncher& urlLauncher();
// Replaces the launcher (tests record instead of opening a browser) and
// answers the one it replaced; none brings back the system's.
std::unique_ptr<UrlLauncher> setUrlLauncher(std::unique_ptr<UrlLauncher> launcher);

}  // namespace orvane::platform::services
