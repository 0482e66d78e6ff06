#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "map/engines/providers/core/credential_check_result.h"

class QLabel;

namespace orvane::platform::ui {
struct ThemeColors;
}

namespace orvane::map {

// The status text of a key check verdict ("Enabled and working", ...) in the
// language of `context`.
QString keyCheckStatusText(const QWidget* context, CredentialReachability verdict);

// The palette colour of a verdict: border while unknown, statusGood when
// working, statusCaution when slow, statusBad when rejected or unreachable.
QColor reachabilityColor(const platform::ui::ThemeColors& colors, CredentialReachability verdict);

// An upward arrow in the accent colour that points at the control above it.
class EnableHintArrow : public QWidget {
 public:
  explicit EnableHintArrow(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One line in the accent colour that says what to do next.
class CardHintText : public QWidget {
 public:
  explicit CardHintText(const QString& text, QWidget* parent = nullptr);
  void setText(const QString& text);
  QString text() const;

 private:
  QLabel* label_;
};

// The round switch of a provider card: its colour and mark tell off, on with
// the last verdict, or checking; taps run the toggle action only while
// tappable. With the enable hint an arrow under it points at it.
class CredentialStatusToggle : public QWidget {
 public:
  struct Fields {
    bool on = false;
    bool tappable = true;
    bool checking = false;
    CredentialReachability verdict = CredentialReachability::unknown;
    std::function<void()> toggleAction{};
    bool enableHint = false;

    bool sameLook(const Fields& other) const {
      return on == other.on && tappable == other.tappable && checking == other.checking &&
             verdict == other.verdict && enableHint == other.enableHint;
    }
  };

  explicit CredentialStatusToggle(QWidget* parent = nullptr);
  void setFields(Fields fields);
  const Fields& fields() const { return fields_; }
  // What the circle shows now: its colour, the Material name of its mark ("" for none).
  QColor circleColor() const;
  QString markIcon() const;
  // The circle, for taps in tests.
  QWidget* circle() const { return circle_; }

 private:
  class Circle;
  Fields fields_;
  QWidget* circle_;
  EnableHintArrow* arrow_;
};

// The provider's call count ("Used 3 times", "Not used yet"); a tap runs
// its action.
class UsageCountChip : public QPushButton {
 public:
  explicit UsageCountChip(QWidget* parent = nullptr);
  void setFields(std::int64_t count, std::function<void()> action);
  std::int64_t count() const { return count_; }

 private:
  void refresh();
  std::int64_t count_ = 0;
  std::function<void()> action_;
};

// The top of a provider card: the status toggle, the name with the usage
// chip, the description and, when asked, the hint to switch the key on.
class ProviderCardHeader : public QWidget {
 public:
  struct Fields {
    QString title;
    QString subtitle;
    bool on = false;
    bool tappable = true;
    bool checking = false;
    CredentialReachability verdict = CredentialReachability::unknown;
    std::int64_t usageCount = 0;
    std::function<void()> usageAction{};
    std::function<void()> toggleAction{};
    bool enableHint = false;
  };

  explicit ProviderCardHeader(QWidget* parent = nullptr);
  void setFields(Fields fields);

  CredentialStatusToggle* toggle() const { return toggle_; }
  UsageCountChip* usageChip() const { return usageChip_; }
  CardHintText* enableHint() const { return hint_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }

 private:
  CredentialStatusToggle* toggle_;
  QLabel* title_;
  QLabel* subtitle_;
  UsageCountChip* usageChip_;
  CardHintText* hint_;
};

}  // namespace orvane::map
