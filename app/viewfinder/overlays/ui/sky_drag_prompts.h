#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace orvane::viewfinder {

// How the user ends a drag of sky objects.
enum class SkyDragChoice { cancel, keepAdjusting, findSpot };

// What the sky-drag banner shows.
struct SkyDragBannerContent {
  QString title;
  std::optional<QString> detail{};
  bool warning = false;    // the detail in amber
  bool searching = false;  // a progress ring in place of the hand
  std::function<void()> onClose{};
};

// The bar shown while sky objects are dragged to find a camera spot: a dark
// rounded bar (black at 54 %) at most 420 px wide with, in one row, a small
// progress ring while searching (else the hand icon), the title (13 px, white)
// over the detail (12 px, amber 0xFFFFC46B when a warning, else white at
// 70 %) and a close button that calls onClose.
class SkyDragBanner : public QWidget {
 public:
  static constexpr int kMaxWidth = 420;
  static constexpr QRgb kWarningColor = 0xFFFFC46B;

  SkyDragBanner(SkyDragBannerContent content, QWidget* parent);
  const SkyDragBannerContent& content() const { return content_; }
  // The progress ring while searching, else the hand icon.
  QWidget* leading() const { return leading_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* detailLabel() const { return detail_; }  // null without a detail
  QAbstractButton* closeButton() const { return close_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SkyDragBannerContent content_;
  QWidget* leading_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* detail_ = nullptr;
  QAbstractButton* close_ = nullptr;
};

// The dialog that ends a drag of sky objects: "Move the Camera?", the
// explanation (and, after a blank line, the extra note), and three text
// buttons, Cancel, Keep Adjusting and Find Camera Spot, each telling
// onChoice its choice. The page closes the dialog.
class SkyDragConfirmDialog : public QWidget {
 public:
  SkyDragConfirmDialog(std::function<void(SkyDragChoice)> onChoice, std::optional<QString> note, QWidget* parent);
  QLabel* titleLabel() const { return title_; }
  QLabel* bodyLabel() const { return body_; }
  // The button of a choice.
  QPushButton* button(SkyDragChoice choice) const;

 private:
  QLabel* title_ = nullptr;
  QLabel* body_ = nullptr;
  QPushButton* buttons_[3] = {};
};

}  // namespace orvane::viewfinder
