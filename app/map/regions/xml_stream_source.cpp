/*
 * Turns stream failures of the shared XML reader into XmlDocumentError messages. The text
 * constructor wraps its view in a reader and delegates, so both ways in share one failure handler.
 */
#include "map/regions/xml_stream_source.h"

#include "map/regions/xml_document_reader.h"

namespace orvane::map {

// The handler copies the name because it stays with the base after the sourceName view may have
// gone.
XmlStreamSource::XmlStreamSource(std::string_view sourceName, std::unique_ptr<common::DocumentReader> document)
    : XmlStreamEvents(std::move(document), {.maxDepth = kMaxXmlDepth},
                      [name = std::string(sourceName)](const Failure& failure) {
                        using common::XmlStreamFault;
                        // An empty document has no useful position, so this message leaves out
                        // line and column.
                        if (failure.fault == XmlStreamFault::emptyEnd || failure.fault == XmlStreamFault::noRootElement) {
                          throw XmlDocumentError(name + ": Empty XML document");
                        }
                        // Excess depth gets its own wording; other faults carry the parser's
                        // message.
                        const std::string what =
                            failure.fault == XmlStreamFault::tooDeep
                                ? "elements nested deeper than " + std::to_string(kMaxXmlDepth) + " levels"
                                : failure.parserMessage;
                        throw XmlDocumentError(name + ": line " + std::to_string(failure.line) + ", column " +
                                               std::to_string(failure.column) + ": " + what);
                      }) {}

XmlStreamSource::XmlStreamSource(std::string_view sourceName, std::string_view text)
    : XmlStreamSource(sourceName, std::make_unique<common::TextDocumentReader>(text)) {}

}  // namespace orvane::map
