#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/store/core/user_data_item.h"

namespace orvane::map {

// Offers the text, UTF-8, as a file of that name through the platform's share
// sheet; where this desktop has none the file is saved where the user picks.
// Never fails: a failure is logged ("share file failed (name): error") and,
// while `context` is shown, told as "share_failed".
QCoro::Task<> shareTextFile(const QWidget* context, std::string text, std::string fileName);

// The two steps of a marker share that meet the user; the dialog and
// shareTextFile by default.
struct MarkerShareSteps {
  // The name to share under (see askShareName), none when dismissed.
  std::function<QCoro::Task<std::optional<std::string>>(const QWidget* context, std::string defaultName,
                                                        std::string extension)>
      askName{};
  std::function<QCoro::Task<>(const QWidget* context, std::string text, std::string fileName)> shareFile{};
};

// Shares the stored markers as one ".mrk" file: "share_no_markers" for none;
// else asks for the name (the only marker's title, else "markers"), and
// shares the document, its photos embedded, under the name made safe for a
// file plus ".mrk". The map's centre and zoom are the home map's, when it has
// them.
QCoro::Task<> shareMarkerItems(const QWidget* context, std::vector<user_data::UserDataItem> items,
                               MarkerShareSteps steps = {});

}  // namespace orvane::map
