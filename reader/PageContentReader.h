// The page reader: reads pages of a host document into page containers of phrases and font styles.
#pragma once

#include <cstdint>

#include "model/PageContainer.h"
#include "model/Phrase.h"
#include "platform/hostapi/PDModel.h"
#include "reader/ReaderRecords.h"

// Answers 0, or the bits kReadFontNotCached, kReadObjectsSkipped and kReadLostPage (which replaces
// the others of earlier pages).
std::int32_t ReadPageContents(DocHandle doc, std::int32_t first, std::int32_t last,
                              CDocObjs* result, std::int32_t options, std::int32_t graphicsCap);
// Makes ReadPageContents the document mirror's page reader.
void InstallPageReader();
ProducerPlatform GetProducerPlatform(DocHandle doc);
ProducerPlatform ProducerPlatformOfText(const char* text);

HostBool OnPushState(void* clientData);
HostBool OnPopState(void* clientData);
// The content record of the page, every procedure guarding its own object; forms get the same
// record without the XObject slots.
const ContentCallbacks& PageContentCallbacks();
const ContentCallbacks& FormContentCallbacks();

bool JoinRuns(const CPhrase* a, const CPhrase* b);
bool DropTrailingBlank(const CPhrase* p, const CPhrase* prev, const CPhrase* next);
// The clean-up after a page's enumeration: hidden phrases deleted, runs joined, trailing blanks of
// composite fonts dropped.
void CleanPagePhrases(CPageContainer& container);
