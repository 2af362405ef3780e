/*
 * Applies a text list of changed objects to an open PDF document through the engine. Each record
 * holds a positive object number, one separator, a kind letter, a space, then value and data byte
 * counts each ended by a space or newline, then exactly those bytes; "7 o 4 0\n<<>>" replaces
 * object 7 with an empty dictionary. 'f' deletes, 'o' replaces with the parsed value, and 's' also
 * sets the stream data. PutChangedObjects applies records in order and stops at the first
 * malformed one, leaving earlier ones applied.
 */
#include "platform/host/draw/ChangedObjects.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

struct Record {
  int num = 0;
  char kind = 0;
  std::string_view value;
  std::string_view data;
};

// Reads the number ending at the next space or newline; false when there is none.
template <class Number>
bool ReadNumber(std::string_view& text, Number& number) {
  // The number must be followed by a separator inside text, which is consumed too, so a number at
  // the very end of text fails.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data() + text.size() || (*end != ' ' && *end != '\n'))
    return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  return true;
}

// The record at the start of text, which it then leaves; false when there is none.
bool ReadRecord(std::string_view& text, Record& record) {
  std::size_t valueBytes = 0, dataBytes = 0;
  if (!ReadNumber(text, record.num) || text.size() < 2 || text[1] != ' ') return false;
  record.kind = text[0];
  text.remove_prefix(2);
  if (!ReadNumber(text, valueBytes) || !ReadNumber(text, dataBytes) ||
      text.size() < valueBytes + dataBytes) {
    return false;
  }
  record.value = text.substr(0, valueBytes);
  record.data = text.substr(valueBytes, dataBytes);
  text.remove_prefix(valueBytes + dataBytes);
  // Checked after the bytes are consumed; the caller stops at false, so the advanced text is not
  // used.
  return record.num > 0 && (record.kind == 'f' || record.kind == 'o' || record.kind == 's');
}

pdf_obj* ParseValue(fz_context* ctx, pdf_document* doc, std::string_view value) {
  // These are volatile because fz_try is built on setjmp, and values set inside the try must
  // survive the jump to fz_always.
  fz_stream* volatile in = nullptr;
  pdf_obj* volatile obj = nullptr;
  pdf_lexbuf lexbuf;
  pdf_lexbuf_init(ctx, &lexbuf, PDF_LEXBUF_SMALL);
  fz_try(ctx) {
    in = fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(value.data()), value.size());
    obj = pdf_parse_stm_obj(ctx, doc, in, &lexbuf);
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, in);
    pdf_lexbuf_fin(ctx, &lexbuf);
  }
  fz_catch(ctx) { fz_rethrow(ctx); }
  return obj;
}

// The engine's objects made after the file's take the next numbers: the table grows to num.
void Put(fz_context* ctx, pdf_document* doc, const Record& record) {
  while (pdf_xref_len(ctx, doc) <= record.num) pdf_create_object(ctx, doc);
  // Deletion needs no value; any value and data bytes in an 'f' record are ignored.
  if (record.kind == 'f') return pdf_delete_object(ctx, doc, record.num);
  pdf_obj* volatile obj = nullptr;
  pdf_obj* volatile ref = nullptr;
  fz_buffer* volatile data = nullptr;
  fz_try(ctx) {
    obj = ParseValue(ctx, doc, record.value);
    pdf_update_object(ctx, doc, record.num, obj);
    if (record.kind == 's') {
      data = fz_new_buffer_from_copied_data(
          ctx, reinterpret_cast<const unsigned char*>(record.data.data()), record.data.size());
      ref = pdf_new_indirect(ctx, doc, record.num, 0);
      // The trailing 1 tells the engine the bytes are already encoded for the stream's filters, so
      // they are stored as given.
      pdf_update_stream(ctx, doc, ref, data, 1);
    }
  }
  fz_always(ctx) {
    fz_drop_buffer(ctx, data);
    pdf_drop_obj(ctx, ref);
    // Only this function's own references are dropped here, on success and on error alike.
    pdf_drop_obj(ctx, obj);
  }
  fz_catch(ctx) { fz_rethrow(ctx); }
}

}  // namespace

bool PutChangedObjects(fz_context* ctx, pdf_document* doc, const unsigned char* records,
                       std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(records), size);
  Record record;
  // An empty list succeeds with nothing changed.
  while (!text.empty()) {
    if (!ReadRecord(text, record)) return false;
    Put(ctx, doc, record);
  }
  return true;
}
