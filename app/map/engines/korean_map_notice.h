#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace orvane::map {

// The Korean map's notice in place of the map: why there is no map (a
// rejected key, a used-up quota, a failed load, or no key yet), a button to
// the map credentials and, after a failed load, a retry button.
class KoreanMapNotice : public QWidget {
 public:
  struct State {
    bool loadFailed = false;
    std::string providerId = "kakao_maps";
    std::function<void()> onRetry{};
    bool keyRejected = false;
    // Only when the key is not also rejected.
    bool quotaReached = false;
  };

  explicit KoreanMapNotice(State state, QWidget* parent = nullptr);

  // The message key of the text shown.
  std::string messageKey() const;
  QLabel* text() const { return text_; }
  QPushButton* credentialsButton() const { return credentials_; }
  // Null unless the load failed.
  QPushButton* retryButton() const { return retry_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void updateTexts();

  State state_;
  QLabel* text_;
  QPushButton* credentials_;
  QPushButton* retry_ = nullptr;
};

}  // namespace orvane::map
