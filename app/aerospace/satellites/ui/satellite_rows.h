#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "common/widgets/controls/themed_text.h"

class QCheckBox;

namespace orvane::aerospace {

// A message centred in the dim text colour with 32 px on every side: what a
// satellite list shows when it has nothing to list.
class CentredNotice : public QWidget {
 public:
  explicit CentredNotice(QString message, QWidget* parent = nullptr);
  QString message() const;

 private:
  common::ThemedText* text_;
};

// A satellite's name as a row title: text colour, bold (700), at most two
// lines ending in an ellipsis.
class SatelliteRowTitle : public common::ThemedText {
 public:
  explicit SatelliteRowTitle(QString name, QWidget* parent = nullptr);
};

// A list row with a check box in the accent colour (ticked in the background
// colour), the title and the given subtitle view. Changing the box calls
// `onChanged` with the new value.
class SatelliteCheckRow : public QWidget {
 public:
  SatelliteCheckRow(QString name, bool ticked, QWidget* subtitle, std::function<void(bool)> onChanged,
                    QWidget* parent = nullptr);

  QCheckBox* checkBox() const { return box_; }
  SatelliteRowTitle* title() const { return title_; }

 protected:
  QCheckBox* box_;
  SatelliteRowTitle* title_;
};

// The row of one of the user's own element sets: a leading check box, the
// title and subtitle, and the edit (accent) and delete (status-bad) icon
// buttons. A tap on the row itself flips the tick.
class CustomSatelliteRow : public SatelliteCheckRow {
 public:
  CustomSatelliteRow(QString name, bool ticked, QWidget* subtitle, std::function<void(bool)> onChanged,
                     std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent = nullptr);

  QAbstractButton* editButton() const { return edit_; }
  QAbstractButton* deleteButton() const { return delete_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QAbstractButton* edit_;
  QAbstractButton* delete_;
  std::function<void(bool)> onChanged_;
  bool ticked_;
};

}  // namespace orvane::aerospace
