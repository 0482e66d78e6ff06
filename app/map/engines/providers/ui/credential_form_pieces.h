#pragma once

#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "map/engines/providers/core/credential_check_result.h"

class QComboBox;
class QLabel;

namespace orvane::map {

// The result of checking one service with a key: verdict, the check's
// sentence and, only when the service's own code was recognised, its
// explanation.
using ServiceCheckResult = CredentialCheckResult;

// Styles `field` as a key or seed field: hint text, filled, rounded outline
// (the accent colour while focused), 14/12 units of inner space.
void applyCredentialKeyFieldDecoration(QLineEdit* field, const QString& hint);

// The compact close button in a key field that empties it.
class KeyFieldClearButton : public QToolButton {
 public:
  explicit KeyFieldClearButton(std::function<void()> action, QWidget* parent = nullptr);
};

// One line for a key: no autocorrection or suggestions, its text at 1.15
// times the body size; a clear button stands in it while it holds text.
class KeyEntryField : public QWidget {
 public:
  // Without a hint it shows the Google API key hint.
  explicit KeyEntryField(std::optional<QString> hint = std::nullopt, QWidget* parent = nullptr);

  QLineEdit* lineEdit() const { return field_; }
  KeyFieldClearButton* clearButton() const { return clear_; }
  QString text() const { return field_->text(); }
  void setText(const QString& text) { field_->setText(text); }

 private:
  void refresh();
  QLineEdit* field_;
  KeyFieldClearButton* clear_;
};

// The mark of a service's check: a progress ring while busy, a dash before
// any result, a check circle for working or slow, a circled cross for the
// other verdicts; coloured by the verdict.
class ReachabilityIcon : public QWidget {
 public:
  static constexpr int kSize = 18;

  explicit ReachabilityIcon(QWidget* parent = nullptr);
  void setFields(std::optional<ServiceCheckResult> result, bool busy);
  // What it shows now: "progress", "dash" or the Material icon name, and its colour.
  QString mark() const;
  QColor markColor() const;
  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  std::optional<ServiceCheckResult> result_;
  bool busy_ = false;
  int spinTimer_ = 0;
  int spinAngle_ = 0;
};

// One checked service: its mark, its name and, with a result, the result's
// explanation or the verdict's status text.
class ServiceStatusLine : public QWidget {
 public:
  ServiceStatusLine(const QString& serviceName, QWidget* parent = nullptr);
  void setFields(std::optional<ServiceCheckResult> result, bool busy);

  ReachabilityIcon* icon() const { return icon_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* statusLabel() const { return status_; }

 private:
  ReachabilityIcon* icon_;
  QLabel* name_;
  QLabel* status_;
};

// The layout of a key verification panel: the key field, the verify button
// and, when given, the status list and an extra button, 10 units apart.
class KeyVerifyLayout : public QWidget {
 public:
  KeyVerifyLayout(QWidget* keyField, QWidget* verifyButton, QWidget* statusList = nullptr,
                  QWidget* extraButton = nullptr, QWidget* parent = nullptr);
};

// "Month starts on day" with a choice of the days 1 to 28.
class MonthStartDayPicker : public QWidget {
 public:
  MonthStartDayPicker(int day, std::function<void(int)> onChange, QWidget* parent = nullptr);
  void setDay(int day);
  int day() const;
  QComboBox* comboBox() const { return days_; }

 private:
  QComboBox* days_;
  std::function<void(int)> onChange_;
};

// The "Why a seed?" link of the seed section.
class SeedWhyLink : public QWidget {
 public:
  explicit SeedWhyLink(std::function<void()> action, QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> action_;
};

}  // namespace orvane::map
