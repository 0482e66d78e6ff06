// Fuzzes the reading of the translation editor's catalogue data: gzip-compressed
// UTF-8 JSON, a map of texts per locale and the table of where each text is
// used. The first byte chooses what the rest is: 0 the gzip file as it is, 1
// its unpacked text (packed here, to reach the UTF-8 and JSON checks). Both
// readers may only fail with TranslationCatalogError, and what one reads must
// read the same when written out and read again.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "support/finding.h"
#include "translation/translation_catalog_reader.h"

namespace {

using orvane::fuzz::finding;
using orvane::translation::OrderedTextMap;
using orvane::translation::TranslationCatalogError;
using orvane::translation::TranslationUsageTable;

std::string gzipped(const std::string& text) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    finding("cannot start deflating");
  }
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) finding("cannot deflate");
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

template <typename Read>
void readOrFailWithItsError(const std::string& bytes, Read read) {
  try {
    read(bytes);
  } catch (const TranslationCatalogError& error) {
    if (std::string(error.what()).rfind("fuzz: ", 0) != 0) finding("an error that does not name its source");
  } catch (const std::exception& error) {
    finding(std::string("a failure of another kind: ") + error.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string bytes = data[0] % 2 == 0 ? rest : gzipped(rest);

  readOrFailWithItsError(bytes, [](const std::string& input) {
    const OrderedTextMap texts = orvane::translation::decodeGzipJsonStringMap(input, "fuzz");
    nlohmann::ordered_json written = nlohmann::ordered_json::object();
    for (const auto& [key, text] : texts) written[key] = text;
    OrderedTextMap expected;
    for (const auto& [key, text] : written.items()) expected.emplace_back(key, text.get<std::string>());
    if (orvane::translation::decodeGzipJsonStringMap(gzipped(written.dump()), "fuzz") != expected) {
      finding("the texts read differently once written out");
    }
  });
  readOrFailWithItsError(bytes, [](const std::string& input) {
    const TranslationUsageTable table = orvane::translation::decodeTranslationUsage(input, "fuzz");
    const nlohmann::json written(table);
    if (orvane::translation::decodeTranslationUsage(gzipped(written.dump()), "fuzz") != table) {
      finding("the usage table reads differently once written out");
    }
  });
  return 0;
}
