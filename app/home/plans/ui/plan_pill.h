#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QAbstractButton;
class QLabel;

namespace orvane::home {

class ShotCounter;

// The home page's handle on the active plan: a capsule (at most 360 × 42)
// holding the title button (rename), the save button and the shot counter
// (open the plan's shots). While a home banner waits (the banner flag) the
// capsule is outlined 1.5 px in statusCaution.
class PlanPill : public QWidget {
 public:
  static constexpr int kMaxWidth = 360;
  static constexpr int kHeight = 42;

  struct Params {
    QString title;
    std::int64_t shotCount = 0;
    std::function<void()> onRename{};
    std::function<void()> onSave{};
    std::function<void()> onOpenShots{};
    bool banner = false;
  };

  explicit PlanPill(Params params, QWidget* parent = nullptr);

  // Shows new values, keeping the counter (so that one more shot animates).
  void setParams(Params params);
  const Params& params() const { return params_; }

  QAbstractButton* titleButton() const { return titleButton_; }
  QAbstractButton* saveButton() const { return saveButton_; }
  ShotCounter* counter() const { return counter_; }
  QLabel* titleLabel() const { return titleLabel_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // New messages of the view tree: the tooltips are read again.
  void changeEvent(QEvent* event) override;

 private:
  void setTooltips();
  Params params_;
  QAbstractButton* titleButton_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QAbstractButton* saveButton_ = nullptr;
  ShotCounter* counter_ = nullptr;
};

}  // namespace orvane::home
