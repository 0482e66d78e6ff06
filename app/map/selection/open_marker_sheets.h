#pragma once

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

namespace orvane::map {

// The marker sheets shown now, by the sid of their marker: a sheet adds
// itself when it is shown and removes itself when it goes, so that marker
// actions started elsewhere (the home menu) find the selected marker's sheet.
// UI thread only.
class OpenMarkerSheets {
 public:
  void add(QObject* sheet, std::string markerSid);
  void remove(QObject* sheet);
  // The shown sheet of the marker, or null.
  QObject* sheetOf(const std::string& markerSid) const;
  std::size_t size() const;

 private:
  struct Entry {
    QPointer<QObject> sheet;
    std::string markerSid;
  };
  std::vector<Entry> entries_;
};

OpenMarkerSheets& openMarkerSheets();

}  // namespace orvane::map
