#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::common::inline archive {

// The text content of one element as XmlElement::textContent gives it (the
// element's own text, then the own text of each descendant in document
// order), gathered from the events of a document as they go by, so that no
// tree is built. The owner feeds it the events inside the element.
class XmlTextCollector {
 public:
  // With an `ownTextSink`, the element's own text goes there as it comes
  // instead of being kept, and text() holds only the descendants' text,
  // which follows it.
  explicit XmlTextCollector(std::function<void(std::string_view)> ownTextSink = nullptr);

  // A descendant of the element starts, or ends.
  void startElement();
  void endElement();
  // Character data of the innermost open element (the element itself or a
  // descendant); see keepsXmlCharacters.
  void characters(std::string_view text, bool isWhitespace);

  // The text gathered so far.
  std::string text() const;

 private:
  std::function<void(std::string_view)> ownTextSink_;
  bool ownTextEmpty_ = true;
  std::string ownText_{};
  // The own text of each descendant, in the order they started.
  std::vector<std::string> descendants_{};
  // The descendants open now, by index into descendants_.
  std::vector<std::size_t> open_{};
};

// The text collectors open while a reader walks a document, each for one
// element and tagged with what the reader wants the text for.
template <class Target>
class XmlTextCollectors {
 public:
  // Starts gathering the text of the element just started at `depth` (the
  // number of elements open, it included).
  void collect(std::size_t depth, Target target, std::function<void(std::string_view)> ownTextSink = nullptr) {
    active_.push_back({depth, std::move(target), XmlTextCollector(std::move(ownTextSink))});
  }

  // Call before collect() for the element that starts.
  void startElement() {
    for (Active& active : active_) active.collector.startElement();
  }

  void characters(std::string_view text, bool isWhitespace) {
    for (Active& active : active_) active.collector.characters(text, isWhitespace);
  }

  // The element at `depth` ends: `done(target, text)` for each collector of
  // that element, latest first; the others see a descendant end.
  template <class Done>
  void endElement(std::size_t depth, Done&& done) {
    while (!active_.empty() && active_.back().depth == depth) {
      Active finished = std::move(active_.back());
      active_.pop_back();
      done(finished.target, finished.collector.text());
    }
    for (Active& active : active_) active.collector.endElement();
  }

 private:
  struct Active {
    std::size_t depth;
    Target target;
    XmlTextCollector collector;
  };
  std::vector<Active> active_{};
};

}  // namespace orvane::common::archive
