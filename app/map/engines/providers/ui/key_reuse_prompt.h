#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

namespace orvane::map {

// Asks whether the key just entered for one provider of the key family
// `family` ("google", "mapbox", ...) should also be stored for the providers
// named. True only when the user chose "Apply to all"; "Not Now" and a
// dismissed dialog answer false.
QCoro::Task<bool> confirmKeyReuse(const QWidget* context, std::string family, std::vector<std::string> providerNames);

}  // namespace orvane::map
