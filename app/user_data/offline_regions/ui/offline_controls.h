#pragma once

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "common/widgets/controls/loading_spinner.h"
#include "user_data/offline_regions/core/offline_region.h"

class QLabel;


namespace orvane::user_data {

// The offline sheet's main button: accent when it has an action and is not
// busy, surfaceAlt with dimText otherwise; busy shows a spinner in the icon's place.
class OfflinePrimaryButton : public QPushButton {
 public:
  OfflinePrimaryButton(QString label, std::string icon, std::function<void()> action, bool busy = false,
                       QWidget* parent = nullptr);
  void setLabel(const QString& label);
  void setAction(std::function<void()> action);
  void setBusy(bool busy);
  bool busy() const { return busy_; }
  bool hasAction() const { return static_cast<bool>(action_); }

 private:
  void restyle();

  std::string icon_;
  std::function<void()> action_;
  bool busy_ = false;
  QLabel* iconLabel_;
  QLabel* text_;
  common::LoadingSpinner* spinner_;
};

// An icon and a label on surfaceAlt; statusBad when destructive.
class OfflineTextIconButton : public QPushButton {
 public:
  OfflineTextIconButton(QString label, const std::string& icon, std::function<void()> action, bool destructive = false,
                        QWidget* parent = nullptr);
};

// A square icon button on surfaceAlt with a tooltip.
class OfflineIconButton : public QPushButton {
 public:
  OfflineIconButton(const std::string& icon, QString tooltip, std::function<void()> action, QWidget* parent = nullptr);
};

// The mark of an area-frame handle: an accent dot (20 across for a corner,
// else 16) with a white border and a shadow.
class FrameHandleMark : public QWidget {
 public:
  explicit FrameHandleMark(bool corner, QWidget* parent = nullptr);
  bool corner() const { return corner_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool corner_;
};

// One remembered area: its centre, size and saved share, a remove button.
class OfflineHistoryRow : public QWidget {
 public:
  OfflineHistoryRow(const OfflineRegion& region, std::optional<double> savedRatio, std::function<void()> onTap,
                    std::function<void()> onRemove, QWidget* parent = nullptr);
  QString title() const;
  QString subtitle() const;
  bool complete() const { return complete_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  bool complete_;
  QLabel* title_;
  QLabel* subtitle_;
};

// The header row of the offline sheet's views: a back arrow when there is a
// back action, the title in bold at 1.3 of the base size, and the trailing
// icon button (tooltip: the given one, else "Close").
QWidget* offlineSheetHeader(QWidget* parent, const QString& title, std::function<void()> back, const std::string& icon,
                            std::function<void()> trailing, std::optional<QString> tooltip = std::nullopt);

}  // namespace orvane::user_data
