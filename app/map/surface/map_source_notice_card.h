#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::map {

// The "tiles unavailable" notice drawn on the map itself: a caution card with
// the message, a retry button and a close button.
class MapSourceNoticeCard : public QWidget {
  Q_OBJECT

 public:
  MapSourceNoticeCard(QString message, std::function<void()> onRetry, std::function<void()> onDismiss,
                      QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::map
