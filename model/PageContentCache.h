// The pages that keep the content they read. Reading a page costs little against keeping every
// page's phrases for the life of the document, so only the most recently used readings are kept,
// within a budget of bytes; any other page reads its content again when it is next asked for, and
// the same phrases come back.
#pragma once

#include <cstddef>

class CPDFPage;

// The bytes that the kept readings hold together, as the object pool counts them.
constexpr std::size_t kPageContentBudget = std::size_t{48} << 20;

// The page's content, holding bytes, was just used: it becomes the most recent, and the least
// recent pages drop their content until the rest fits the budget. The page just used keeps its
// content even when it alone is over the budget, until another page's content is used.
void NotePageContentUsed(CPDFPage* page, std::size_t bytes);
// The page goes away or dropped its content by itself.
void ForgetPageContent(CPDFPage* page);
