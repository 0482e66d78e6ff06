#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "viewfinder/panorama/core/panorama_page_message.h"
#include "viewfinder/panorama/panorama_page_handle.h"

class QVariant;

namespace orvane::platform::web {
class WebPageHost;
}

namespace orvane::viewfinder {

// What the street-level and photo-sphere panes share: a web page showing one
// of the app's panorama pages on a black background, the "Orvane" message
// channel of the page, the handle given to the host, and the recovery from a
// crash of the page or a failed load (one fresh page, then an error and an
// empty black area).
class PanoramaPane : public QWidget {
 public:
  static constexpr const char* kStoppedText = "The panorama stopped unexpectedly.";
  ~PanoramaPane() override;

  platform::web::WebPageHost* page() const { return page_.get(); }
  const std::shared_ptr<PanoramaPageHandle>& handle() const { return handle_; }
  int reloadCounter() const { return reloadCounter_; }
  bool retried() const { return retried_; }
  bool suspended() const { return suspended_; }
  // The page failed a second time; the pane stays empty.
  bool stopped() const { return stopped_; }
  // While suspended the page is hidden and its crashes are not handled.
  void setSuspended(bool suspended);

 protected:
  // `pageAsset` is the page's resource path (":/assets/...").
  PanoramaPane(QString pageAsset, std::string fallbackError, QWidget* parent);

  // Makes the web page and starts loading it; subclasses call it once they
  // are complete, and the pane again after a crash.
  void buildPage();
  // A handle of the current page, kept; none without a page.
  std::shared_ptr<PanoramaPageHandle> makeHandle();
  // Sends a script to the current page; a failure is logged.
  void sendScript(const std::string& script);
  void logLine(const std::string& text) const;

  // The page finished loading.
  virtual void pageLoaded() = 0;
  virtual void pageMessage(const PanoramaPageMessage& message) = 0;
  virtual void reportError(const std::string& message) = 0;
  // The web view was made.
  virtual void pageCreated() {}

  void resizeEvent(QResizeEvent* event) override;

 private:
  void receive(const QVariantList& arguments);
  void pageFailed();

  QString pageAsset_;
  std::string fallbackError_;
  std::unique_ptr<platform::web::WebPageHost> page_;
  // Pages ended by a crash, deleted on the next loop turn: the crash is
  // reported from inside the page.
  std::vector<std::unique_ptr<platform::web::WebPageHost>> retired_;
  std::shared_ptr<PanoramaPageHandle> handle_;
  int reloadCounter_ = 0;
  bool retried_ = false;
  bool suspended_ = false;
  bool stopped_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::viewfinder
