// The pages that keep the content they read. Reading a page costs little against keeping every
// page's phrases for the life of the document, so only the most recently used pages keep theirs;
// any other page reads its content again when it is next asked for, and the same phrases come back.
#pragma once

class CPDFPage;

// How many pages keep their content.
constexpr int kCachedPages = 8;

// The page's content was just used: it becomes the most recent, and the least recent page beyond
// kCachedPages drops its content.
void NotePageContentUsed(CPDFPage* page);
// The page goes away or dropped its content by itself.
void ForgetPageContent(CPDFPage* page);
