#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace orvane::map {

class MapSourceNoticeScope;
class RasterTileFailureNotice;

// What a "tiles unavailable" notice says and offers.
struct MapSourceNoticeContent {
  QString message;
  std::function<void()> onRetry{};
  std::function<void()> onDismiss{};
};

// The raster map's notice that its tiles do not load. Inside a
// MapSourceNoticeScope it draws nothing and reports itself to the scope
// (when built, when its content changes, and when it goes away); elsewhere
// it draws itself as a RasterTileFailureNotice.
class RasterTilesUnavailableNotice : public QWidget {
  Q_OBJECT

 public:
  // `parent` must be set: the notice looks for its scope among its ancestors.
  RasterTilesUnavailableNotice(MapSourceNoticeContent content, QWidget* parent);
  ~RasterTilesUnavailableNotice() override;

  const MapSourceNoticeContent& content() const { return content_; }
  void setContent(MapSourceNoticeContent content);
  // The scope is going away: the notice no longer reports to it.
  void forgetScope() { scope_ = nullptr; }
  // The scope it is registered with, or null.
  MapSourceNoticeScope* scope() const { return scope_; }

 protected:
  bool event(QEvent* event) override;

 private:
  friend void rebindMapSourceNotice(RasterTilesUnavailableNotice& notice);

  MapSourceNoticeContent content_;
  QPointer<MapSourceNoticeScope> scope_;
  RasterTileFailureNotice* card_ = nullptr;
};

// Keeps a notice's registration in step with the nearest scope above it: a
// notice that moved under another scope is released by the old one (which
// drops its banner when the notice owned it) before it claims the new one; a
// claim under the same scope replaces the banner's content. Outside any
// scope the notice registers nowhere and draws its own card. Runs when the
// notice is placed, when its content changes and when it gets a new parent.
void rebindMapSourceNotice(RasterTilesUnavailableNotice& notice);

// Sits around the home map and relays the notices shown inside it: in banner
// mode as the home banner "map_source", otherwise as a card in its top-left
// corner, 12 px from the edges.
class MapSourceNoticeScope : public QWidget {
  Q_OBJECT

 public:
  explicit MapSourceNoticeScope(QWidget* mapHost, bool bannerMode = false, QWidget* parent = nullptr);
  ~MapSourceNoticeScope() override;

  bool bannerMode() const { return bannerMode_; }
  void setBannerMode(bool on);

  const RasterTilesUnavailableNotice* activeNotice() const { return activeNotice_; }
  const std::optional<MapSourceNoticeContent>& pendingNotice() const { return pendingNotice_; }
  // The card shown for the pending notice, or null.
  RasterTileFailureNotice* card() const { return card_; }

  // Called by the notices below the scope.
  void noticeShown(RasterTilesUnavailableNotice* notice);
  void noticeGone(RasterTilesUnavailableNotice* notice);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void postBanner(const MapSourceNoticeContent& content);
  void rebuildCard();
  void placeCard();

  QWidget* mapHost_;
  bool bannerMode_;
  QPointer<RasterTilesUnavailableNotice> activeNotice_;
  std::optional<MapSourceNoticeContent> pendingNotice_;
  RasterTileFailureNotice* card_ = nullptr;
};

}  // namespace orvane::map
