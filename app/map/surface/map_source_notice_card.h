#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace orvane::map {

// A rounded card over the map saying that its source does not answer: a map
// icon in the caution colour, the message, a "Retry Map" button and a close
// button. At most 360 wide.
class MapSourceNoticeCard : public QWidget {
 public:
  MapSourceNoticeCard(QString message, std::function<void()> onRetry, std::function<void()> onDismiss,
                      QWidget* parent = nullptr);

  QPushButton* retryButton() const { return retry_; }
  QToolButton* closeButton() const { return close_; }
  QString message() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* icon_;
  QLabel* message_;
  QPushButton* retry_;
  QToolButton* close_;
};

// The notice of a base map whose tiles do not load. Inside a map-source
// notice scope the scope presents it; elsewhere it is drawn as the card.
class RasterTilesUnavailableNotice : public MapSourceNoticeCard {
 public:
  using MapSourceNoticeCard::MapSourceNoticeCard;
};

}  // namespace orvane::map
