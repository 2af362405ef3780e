/*
 * Carries out page commands on an open document through the engine's page tree, with every command
 * taking the same path. Argument checks raise before any change; then EditPages runs the engine
 * edit, forgets acquired pages, lays out the view again and sends the notification. An engine
 * failure is caught as a HostError, passed as the notification's error code and raised only
 * afterwards, so listeners hear of each attempt that passed the checks. A success sends 0.
 */
#include "platform/host/PageEdits.h"

#include <optional>
#include <vector>

#include "platform/host/EngineCall.h"
#include "platform/host/Host.h"

namespace {

void CheckRange(HostDocument& doc, std::int32_t first, std::int32_t last) {
  if (first < 0 || first > last || last >= doc.PageCount()) Host::Raise(kErrBadArgument);
}

void CheckSource(const HostDocument& doc, const HostDocument& source) {
  if (&doc == &source) Host::Raise(kErrBadArgument);
}

// Runs the engine's part, brings the host's own records up to date, then notifies; an engine error
// is reported in the notification and raised after it.
template <class Edit, class Notify>
void EditPages(HostDocument& doc, Edit&& edit, Notify&& notify) {
  std::optional<ErrorCode> error;
  try {
    edit();
  } catch (const HostError& raised) {
    error = raised.code;
  }
  doc.ForgetPages();
  if (HostView* view = Host::Current().Views().FindByDocument(doc)) view->PageView().PagesChanged();
  notify(error.value_or(0));
  if (error) Host::Raise(*error);
}

// Copies of the source's pages first..last, at index at onwards.
void GraftPages(HostDocument& doc, std::int32_t at, HostDocument& source, std::int32_t first,
                std::int32_t last) {
  fz_context* ctx = doc.Context();
  // Copies land consecutively: grafting pages 2..4 at 5 places them at 5, 6 and 7.
  EngineCall(ctx, kErrMissingObject, [&] {
    for (std::int32_t i = first; i <= last; ++i)
      pdf_graft_page(ctx, doc.Pdf(), at + (i - first), source.Pdf(), i);
  });
}

}  // namespace

void DeletePages(HostDocument& doc, std::int32_t first, std::int32_t last) {
  CheckRange(doc, first, last);
  EditPages(
      doc,
      [&] {
        EngineCall(doc.Context(), kErrMissingObject,
                   [&] { pdf_delete_page_range(doc.Context(), doc.Pdf(), first, last + 1); });
      },
      [&](ErrorCode error) {
        Host::Current().Notifications().Send(kNotifyPagesDeleted, doc.Handle(), first, last, error);
      });
}

void InsertPages(HostDocument& doc, std::int32_t after, HostDocument& source, std::int32_t first,
                 std::int32_t last) {
  CheckSource(doc, source);
  CheckRange(source, first, last);
  if (after < -1 || after >= doc.PageCount()) Host::Raise(kErrBadArgument);
  EditPages(
      doc, [&] { GraftPages(doc, after + 1, source, first, last); },
      [&](ErrorCode error) {
        Host::Current().Notifications().Send(kNotifyPagesInserted, doc.Handle(), after,
                                             source.Handle(), first, last, error);
      });
}

void MovePages(HostDocument& doc, std::int32_t after, std::int32_t first, std::int32_t last) {
  CheckRange(doc, first, last);
  // after counts in the document with the moved pages taken out. With 10 pages and pages 2..3
  // moving, after may run from -1 to 7, and after 5 puts them at indexes 6 and 7 of the result.
  if (after < -1 || after >= doc.PageCount() - (last - first + 1)) Host::Raise(kErrBadArgument);
  EditPages(
      doc,
      [&] {
        fz_context* ctx = doc.Context();
        std::vector<pdf_obj*> moved(static_cast<std::size_t>(last - first + 1), nullptr);
        pdf_obj** pages = moved.data();
        // Each moved page object is kept before the range is deleted from the tree, so it stays
        // alive to be reinserted; the keeps are dropped once insertion is done.
        for (std::int32_t i = first; i <= last; ++i)
          pages[i - first] = pdf_keep_obj(ctx, doc.PageObject(i));
        EngineCall(ctx, kErrMissingObject, [&] {
          pdf_delete_page_range(ctx, doc.Pdf(), first, last + 1);
          for (std::int32_t i = first; i <= last; ++i)
            pdf_insert_page(ctx, doc.Pdf(), after + 1 + (i - first), pages[i - first]);
        });
        for (pdf_obj* page : moved) pdf_drop_obj(ctx, page);
      },
      [&](ErrorCode error) {
        Host::Current().Notifications().Send(kNotifyPagesMoved, doc.Handle(), after, first, last,
                                             error);
      });
}

void ReplacePages(HostDocument& doc, std::int32_t first, std::int32_t last, HostDocument& source,
                  std::int32_t sourceFirst, std::int32_t sourceLast) {
  CheckSource(doc, source);
  CheckRange(doc, first, last);
  CheckRange(source, sourceFirst, sourceLast);
  EditPages(
      doc,
      [&] {
        // The old range is deleted first and the copies are grafted at first, so the two ranges
        // need not be the same length.
        EngineCall(doc.Context(), kErrMissingObject,
                   [&] { pdf_delete_page_range(doc.Context(), doc.Pdf(), first, last + 1); });
        GraftPages(doc, first, source, sourceFirst, sourceLast);
      },
      [&](ErrorCode error) {
        Host::Current().Notifications().Send(kNotifyPagesReplaced, doc.Handle(), first, last,
                                             source.Handle(), sourceFirst, sourceLast, error);
      });
}
