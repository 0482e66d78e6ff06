#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::common::inline widgets {

// Asks before a delete: `message` over Cancel and a Delete button in the
// theme's error colour. True only for Delete; Cancel and any other way of
// closing it give false.
QCoro::Task<bool> confirmDeletion(const QWidget* context, QString message);

}  // namespace orvane::common::widgets
