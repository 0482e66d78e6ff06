#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "weather/cards/cached_network_image.h"

namespace orvane::common::inline widgets {
class LoadingSpinner;
}

namespace orvane::weather {

// What the aurora card's picture panel shows.
struct AuroraPanelContent {
  // The picture; none: a cloud-off icon.
  std::optional<CachedUrlImage> image{};
  // "Finding frames…" / "Loading frames 3/40…" over the picture (with the
  // progress once the total is known), or a bare busy overlay.
  bool gathering = false;
  std::size_t framesPreloaded = 0;
  std::size_t framesToPreload = 0;
  bool busy = false;
  // The bar under the picture.
  bool showClose = false;
  bool liveDot = false;
  QString modeLabel{};
  QColor modeColour{};
  QString timeText{};  // empty: no time and no full-screen button
};

// The black picture panel of the aurora card: the picture fitted inside it
// (broken-picture icon when it fails), the progress overlays, and the bar
// with the close button, the mode, the picture's time and the full-screen
// button. It keeps the pictures it loaded in memory, so that an animation's
// ticks show them at once. It lives as long as the card; setContent changes
// what it shows.
class AuroraImagePanel : public QWidget {
 public:
  AuroraImagePanel(std::function<void()> onClose, std::function<void()> onFullScreen, QWidget* parent = nullptr);

  void setContent(AuroraPanelContent content);
  const AuroraPanelContent& content() const { return content_; }
  // Whether the shown picture is loaded, failed, or on its way.
  bool hasShownPicture() const;
  bool shownPictureFailed() const;
  // The text of the progress overlay ("" without one).
  QString overlayText() const;
  QSize sizeHint() const override;
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  static std::string keyOf(const CachedUrlImage& image);
  void loadShownPicture();
  void rebuildBar();
  QRectF pictureArea() const;

  std::function<void()> onClose_;
  std::function<void()> onFullScreen_;
  AuroraPanelContent content_;
  QWidget* bar_ = nullptr;
  common::LoadingSpinner* spinner_ = nullptr;
  std::map<std::string, QImage> pictures_;
  std::set<std::string> failed_;
  std::set<std::string> loading_;
};

}  // namespace orvane::weather
