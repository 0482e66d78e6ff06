#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "common/widgets/sheets/app_modal_sheet.h"

class QCheckBox;
class QPushButton;

namespace orvane::home {

// A caller's own way of showing the lead picker: it gets the picker's builder
// and answers what the picker popped with (a list of minutes, or null).
using ShotReminderLeadChooser = std::function<QCoro::Task<nlohmann::json>(common::SheetBuilder builder)>;

// The lead times offered before every shot, in minutes, longest first.
const std::vector<int>& standardShotReminderLeads();

// "2 days before", "8 hours before", "At shot time" for a lead in minutes.
QString shotReminderLeadLabel(const QObject* context, int minutes);

// How long before a shot to remind: the standard leads and the given ones
// (longest first, no duplicates), the given ones ticked; several may be
// ticked. Cancel closes its route with null, done with the ticked minutes
// in list order; done is off while nothing is ticked unless a reminder
// exists already (done with none then removes it).
class ShotReminderLeadPicker : public QWidget {
 public:
  ShotReminderLeadPicker(const QWidget* messagesFrom, bool hasExistingReminder, const std::vector<int>& selected,
                         QWidget* parent = nullptr);

  const std::vector<int>& choices() const { return choices_; }
  std::vector<int> selectedMinutes() const;
  QCheckBox* choiceBox(int minutes) const;
  QPushButton* confirmButton() const { return confirm_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void updateConfirm();
  void close(nlohmann::json result);

  bool hasExisting_;
  std::vector<int> choices_;
  std::vector<QCheckBox*> boxes_;
  QPushButton* confirm_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Asks for the leads over `context`, through the chooser when given, else in
// a bottom sheet. Answers the chosen minutes, or none when dismissed.
QCoro::Task<std::optional<std::vector<int>>> askShotReminderLeads(const QWidget* context, bool hasExistingReminder,
                                                                  std::vector<int> minutes,
                                                                  ShotReminderLeadChooser leadChooser = {});

}  // namespace orvane::home
