/*
 * Builds two things for a document's drawing program: records of the objects held in the engine's
 * unsaved cross-reference section, and, for a repaired file, a cross-reference stream that is read
 * after the file's kept bytes. Write records every unsaved object at the moment the document is
 * written whole. Saved keeps that file and those records. Pending then sends only the records that
 * differ from the saved ones, reading from the saved file if there is one, else from the original
 * descriptor. Repaired builds the tail only while no save exists and caches it in tail_, with the
 * byte count of the file it follows.
 */
#include "platform/host/DocumentChanges.h"

#include <fcntl.h>
#include <mupdf/pdf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "platform/host/EngineCall.h"
#include "platform/host/EngineMemory.h"
#include "platform/host/HostDocument.h"
#include "platform/host/StopFlag.h"
#include "platform/win/Clock.h"

namespace {

// Repaired checks the stop and the deadline only once per this many entries: a file of 200000
// entries is checked at 65536, 131072 and 196608, three times in all.
constexpr int kEntriesPerCheck = 1 << 16;
// The head's /W and the writes at at + 1 and at + 6 in Repaired depend on this sum and must change
// with it.
constexpr std::size_t kEntryBytes = 8;  // the cross-reference stream's widths: 1, 5 and 2

// kDrawn while the hand-over may go on.
DrawingEnd Ending(std::uint64_t deadline) {
  // The stop is tested first, so a stop that comes after the deadline has also passed is reported
  // as kStopped.
  if (HostStopRequested()) return DrawingEnd::kStopped;
  if (WallMilliseconds() >= deadline) return DrawingEnd::kTooLong;
  return DrawingEnd::kDrawn;
}

// A deleter bound to the context, so that a unique_ptr can drop an engine buffer when its scope
// unwinds, including through a raise.
struct BufferDrop {
  fz_context* ctx;
  void operator()(fz_buffer* buffer) const { fz_drop_buffer(ctx, buffer); }
};
using Buffer = std::unique_ptr<fz_buffer, BufferDrop>;

// A null buffer, which is what an object without a stream gives, leaves size at 0 and yields an
// empty string.
std::string Text(fz_context* ctx, const Buffer& buffer) {
  unsigned char* data = nullptr;
  const std::size_t size = buffer ? fz_buffer_storage(ctx, buffer.get(), &data) : 0;
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The object's record (DocumentChanges::objects). Raises as CDocumentChanges::Unsaved.
std::string Record(fz_context* ctx, pdf_document* pdf, int num, char type) {
  // A free entry has no object to load, so its record is made without calling the engine.
  if (type == 'f') return std::to_string(num) + " f 0 0\n";
  // These are volatile because they are set inside fz_try and read after it, across the engine's
  // setjmp-based error handling.
  fz_buffer* volatile text = nullptr;
  fz_buffer* volatile data = nullptr;
  EngineCall(ctx, kErrDocWrite, [&] {
    pdf_obj* volatile obj = nullptr;
    fz_output* volatile out = nullptr;
    fz_try(ctx) {
      obj = pdf_load_object(ctx, pdf, num);
      text = fz_new_buffer(ctx, 256);
      out = fz_new_output_with_buffer(ctx, text);
      pdf_print_obj(ctx, out, obj, 1, 1);
      fz_close_output(ctx, out);
      // The stream data is loaded raw, still encoded, so the record's DATA count is the encoded
      // length.
      if (pdf_is_stream(ctx, obj)) data = pdf_load_raw_stream_number(ctx, pdf, num);
    }
    fz_always(ctx) {
      fz_drop_output(ctx, out);
      pdf_drop_obj(ctx, obj);
    }
    // Rethrown to EngineCall after fz_always has dropped the loaded object and the output.
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
  // Ownership is taken here, so the stop check below, which may raise, still drops both buffers.
  const Buffer printed(text, BufferDrop{ctx}), stream(data, BufferDrop{ctx});
  RaiseIfHostStopped();  // a stopped read leaves the data short
  const std::string value = Text(ctx, printed), bytes = Text(ctx, stream);
  // For example, object 12, not a stream, printed as "<</A 1>>" (8 bytes), gives "12 o 8 0\n<</A
  // 1>>".
  return std::to_string(num) + (stream ? " s " : " o ") + std::to_string(value.size()) + ' ' +
         std::to_string(bytes.size()) + '\n' + value + bytes;
}

// Calls take with each object of the document's unsaved section: the engine keeps there, above
// the file's own sections, every object the host changed, made or freed. Stops early with what
// Ending answers.
DrawingEnd ForEachUnsaved(HostDocument& doc, std::uint64_t deadline,
                          const std::function<void(int, std::string)>& take) {
  pdf_document* pdf = doc.Pdf();
  // Section 0 is taken as the unsaved one only when the engine has incremental sections; otherwise
  // it is the file's own and nothing is reported.
  if (pdf->num_incremental_sections == 0) return DrawingEnd::kDrawn;
  for (pdf_xref_subsec* sub = pdf->xref_sections[0].subsec; sub != nullptr; sub = sub->next) {
    for (int i = 0; i < sub->len; ++i) {
      const char type = sub->table[i].type;
      // Type 0 marks a slot this section does not hold, so that object is left to the older
      // sections.
      if (type == 0) continue;
      // The check runs between objects, before each Record, so a passed deadline is noticed at the
      // next used entry.
      if (const DrawingEnd end = Ending(deadline); end != DrawingEnd::kDrawn) return end;
      // The object number is the subsection's start plus the index: entry 3 of a subsection
      // starting at 40 is object 43.
      take(sub->start + i, Record(doc.Context(), pdf, sub->start + i, type));
    }
  }
  return DrawingEnd::kDrawn;
}

// The bytes of the file open at fd; 0 when unknown.
std::int64_t FileBytes(int fd) {
  struct stat status {};
  // When fstat fails, the answer 0 makes the program read none of the file.
  return fstat(fd, &status) == 0 ? status.st_size : 0;
}

// Writes the low bytes of value most significant first: 0x01020304 in 5 bytes gives 00 01 02 03
// 04.
void PutBigEndian(unsigned char* at, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i, value >>= 8) at[i] = static_cast<unsigned char>(value);
}

}  // namespace

CDocumentChanges::~CDocumentChanges() { fz_drop_buffer(ctx_, tail_); }

// Opened again by its name in /proc: the writer's descriptor may be open for writing alone. A FIFO
// or a device written in place is no file to read the document from.
CDocumentChanges::Written CDocumentChanges::Write(HostDocument& doc, int fd) {
  struct stat status {};
  // A descriptor that is not a regular file yields an empty Written, whose negative file makes
  // Saved ignore it.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return {};
  Written written{
      CUniqueFd(open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC)), {}};
  if (written.file.Get() < 0) Host::Raise(kErrDocWrite);
  // With UINT64_MAX as the deadline, only a stop can end the walk early, so kTooLong cannot come
  // back here.
  const DrawingEnd end = ForEachUnsaved(doc, UINT64_MAX, [&](int num, std::string record) {
    written.objects.emplace(num, std::move(record));
  });
  if (end == DrawingEnd::kStopped) Host::Raise(kErrReadingStopped);
  return written;
}

void CDocumentChanges::Saved(Written written) {
  // An empty Written leaves the previous save, or the lack of one, in place.
  if (written.file.Get() >= 0) saved_ = std::move(written);
}

DrawingEnd CDocumentChanges::Pending(HostDocument& doc, std::uint64_t deadline,
                                     DocumentChanges& changes) {
  // Engine allocations in this call count against the document's account; the budget is checked
  // after the walk and on a caught raise.
  const EngineBudget budget(doc.Account());
  try {
    // The repaired cross-reference is needed only while the program reads the original file; a
    // whole save gives it a file of its own.
    const bool repaired = saved_.file.Get() < 0 && pdf_was_repaired(ctx_, doc.Pdf());
    if (const DrawingEnd end = repaired ? Repaired(doc, deadline) : DrawingEnd::kDrawn;
        end != DrawingEnd::kDrawn) {
      return end;
    }
    // The aggregate's fields are set in order: file, kept, tail, tailBytes, objects.
    changes = {saved_.file.Get() >= 0 ? saved_.file.Get() : original_, 0, nullptr, 0, {}};
    // With a tail, kept is the size recorded when the tail was made, which keeps the tail's
    // startxref (kept + 1) pointing at its object.
    changes.kept = repaired ? tailKept_ : FileBytes(changes.file);
    if (repaired) {
      changes.tail = tail_->data;
      changes.tailBytes = tail_->len;
    }
    const DrawingEnd end = ForEachUnsaved(doc, deadline, [&](int num, const std::string& record) {
      const auto saved = saved_.objects.find(num);
      // An object whose record equals the one written at the last save is left out; one that
      // changed, or that was absent then, is sent.
      if (saved == saved_.objects.end() || saved->second != record) changes.objects += record;
    });
    // A budget that ran out outranks whatever ending the walk gave.
    if (budget.RanOut()) return DrawingEnd::kOutOfMemory;
    return end;
  } catch (const HostError& error) {
    if (error.code == kErrNoMemory || budget.RanOut()) return DrawingEnd::kOutOfMemory;
    // A raise that comes once a stop is requested is reported as kStopped, not kFailed.
    return HostStopRequested() ? DrawingEnd::kStopped : DrawingEnd::kFailed;
  }
}

// The entries of the file's own sections, older ones overwritten by newer: the unsaved section's
// objects come as records, which the program puts in its reading after this.
DrawingEnd CDocumentChanges::Repaired(HostDocument& doc, std::uint64_t deadline) {
  // The tail is built once per document; later calls reuse tail_.
  if (tail_ != nullptr) return DrawingEnd::kDrawn;
  pdf_document* pdf = doc.Pdf();
  const int first = pdf->num_incremental_sections;
  int count = 0;
  // Sections from first onward are the file's own; the largest start + len among them is the
  // number of object slots, so subsections 0..99 and 100..149 give a count of 150.
  for (int s = first; s < pdf->num_xref_sections; ++s) {
    for (pdf_xref_subsec* sub = pdf->xref_sections[s].subsec; sub != nullptr; sub = sub->next)
      count = std::max(count, sub->start + sub->len);
  }
  const std::int64_t kept = FileBytes(original_);
  const std::size_t entries = kEntryBytes * static_cast<std::size_t>(count);
  // The stream itself takes object number count, one past every slot, hence /Size count + 1 while
  // /Index covers 0..count-1; for a count of 150 this gives "150 0 obj", /Size 151, /Index[0 150],
  // /Length 1200.
  const std::string head = "\n" + std::to_string(count) + " 0 obj\n<</Type/XRef/Size " +
                           std::to_string(count + 1) + "/Index[0 " + std::to_string(count) +
                           "]/W[1 5 2]/Length " + std::to_string(entries);
  // Because the head starts with a newline, the stream object begins at byte kept + 1 of the
  // combined input, which is where startxref points.
  const std::string foot =
      "\nendstream\nendobj\nstartxref\n" + std::to_string(kept + 1) + "\n%%EOF\n";
  fz_buffer* volatile made = nullptr;
  volatile std::size_t entriesAt = 0;
  EngineCall(ctx_, kErrDocWrite, [&] {
    fz_output* volatile out = nullptr;
    fz_try(ctx_) {
      made = fz_new_buffer(ctx_, entries + 1024);
      out = fz_new_output_with_buffer(ctx_, made);
      fz_write_string(ctx_, out, head.c_str());
      pdf_obj* trailer = pdf_trailer(ctx_, pdf);
      // Only these four trailer keys are copied into the stream's dictionary, which the program
      // reads as the trailer.
      for (pdf_obj* key : {PDF_NAME(Root), PDF_NAME(Info), PDF_NAME(Encrypt), PDF_NAME(ID)}) {
        pdf_obj* value = pdf_dict_get(ctx_, trailer, key);
        if (value == nullptr) continue;
        fz_write_printf(ctx_, out, "/%s ", pdf_to_name(ctx_, key));
        pdf_print_obj(ctx_, out, value, 1, 1);
      }
      fz_write_string(ctx_, out, ">>\nstream\n");
      fz_close_output(ctx_, out);
      // entriesAt is where the entry table starts, right after "stream\n".
      entriesAt = made->len;
      // Room for both the entries and the foot is reserved at once, so the final append of foot
      // fits without growing the buffer.
      fz_resize_buffer(ctx_, made, made->len + entries + foot.size());
      // Zeroed entries read as type 0, free, for every slot that no section fills.
      std::memset(made->data + made->len, 0, entries);
      made->len += entries;
    }
    fz_always(ctx_) { fz_drop_output(ctx_, out); }
    fz_catch(ctx_) {
      fz_drop_buffer(ctx_, made);
      fz_rethrow(ctx_);
    }
  });
  // From here tail owns the buffer, so an early return on a stop or the deadline drops it and
  // leaves tail_ null for the next call to start over.
  Buffer tail(made, BufferDrop{ctx_});
  int done = 0;
  // Higher section numbers are older, so walking downward lets a newer entry overwrite an older
  // one for the same object.
  for (int s = pdf->num_xref_sections - 1; s >= first; --s) {
    for (pdf_xref_subsec* sub = pdf->xref_sections[s].subsec; sub != nullptr; sub = sub->next) {
      for (int i = 0; i < sub->len; ++i) {
        if (++done % kEntriesPerCheck == 0) {
          if (const DrawingEnd end = Ending(deadline); end != DrawingEnd::kDrawn) return end;
        }
        const pdf_xref_entry& entry = sub->table[i];
        if (entry.type != 'n' && entry.type != 'o') continue;
        // The entry for object n sits at entriesAt + 8n; object 43, for instance, is at entriesAt
        // + 344.
        unsigned char* at = tail->data + entriesAt + kEntryBytes * (sub->start + i);
        // Type 1 is an object at a byte offset and type 2 one inside an object stream, following
        // the cross-reference stream's kinds.
        at[0] = entry.type == 'n' ? 1 : 2;
        PutBigEndian(at + 1, static_cast<std::uint64_t>(entry.ofs), 5);
        PutBigEndian(at + 6, entry.gen, 2);
      }
    }
  }
  EngineCall(ctx_, kErrDocWrite, [&] { fz_append_string(ctx_, tail.get(), foot.c_str()); });
  // tail_ and tailKept_ are set only once the whole table and the foot are written.
  tail_ = tail.release();
  tailKept_ = kept;
  return DrawingEnd::kDrawn;
}
