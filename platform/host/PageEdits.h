// The viewer's page commands on an open document. Each changes the engine's page tree, lets go of
// the document's acquired pages (their handles name page numbers that have moved), lays the
// document's view out again and then sends the page notification, with the engine's error code when
// the change failed (the raise follows the notification). Ranges are inclusive; a range or place
// outside the documents, or a source that is the document itself, raises kErrBadArgument before
// anything changes.
#pragma once

#include "platform/host/HostDocument.h"

void DeletePages(HostDocument& doc, std::int32_t first, std::int32_t last);
// The source's pages first..last go after page after (-1: at the front), as copies.
void InsertPages(HostDocument& doc, std::int32_t after, HostDocument& source, std::int32_t first,
                 std::int32_t last);
// Pages first..last go after page after of the document without them (-1: at the front).
void MovePages(HostDocument& doc, std::int32_t after, std::int32_t first, std::int32_t last);
// Pages first..last give way to copies of the source's pages sourceFirst..sourceLast.
void ReplacePages(HostDocument& doc, std::int32_t first, std::int32_t last, HostDocument& source,
                  std::int32_t sourceFirst, std::int32_t sourceLast);
