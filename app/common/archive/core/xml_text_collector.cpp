#include "common/archive/core/xml_text_collector.h"

#include "common/archive/core/xml_event_source.h"

namespace orvane::common::inline archive {

XmlTextCollector::XmlTextCollector(std::function<void(std::string_view)> ownTextSink)
    : ownTextSink_(std::move(ownTextSink)) {}

void XmlTextCollector::startElement() {
  open_.push_back(descendants_.size());
  descendants_.emplace_back();
}

void XmlTextCollector::endElement() {
  if (!open_.empty()) open_.pop_back();
}

void XmlTextCollector::characters(std::string_view text, bool isWhitespace) {
  if (!open_.empty()) {
    std::string& own = descendants_[open_.back()];
    if (keepsXmlCharacters(own.empty(), isWhitespace)) own += text;
    return;
  }
  if (!keepsXmlCharacters(ownTextEmpty_, isWhitespace)) return;
  ownTextEmpty_ = ownTextEmpty_ && text.empty();
  if (ownTextSink_) {
    ownTextSink_(text);
  } else {
    ownText_ += text;
  }
}

std::string XmlTextCollector::text() const {
  std::string result = ownText_;
  for (const std::string& own : descendants_) result += own;
  return result;
}

}  // namespace orvane::common::archive
