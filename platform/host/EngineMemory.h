// The engine's allocator: it counts the bytes the engine holds, whole and by account (one per open
// document, one for the host), so that what a document holds can be held to a budget while it is
// opened, listed or read, whatever the documents open beside it hold.
#pragma once

#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdint>
#include <memory>

// The most memory of the engine one document may hold, all its blocks counted (its open, its page
// tree, its fonts and readings), while it is opened or a page of it read; or, for a process that
// holds one document, the engine whole while a page is drawn. An ordinary page needs a few MB, a
// scan drawn at 1,200 dpi some hundred; a page asking for more (an image of 65,535 x 65,535
// pixels, a sampled function of 2^32 samples, thousands of fonts) is refused. Tests lower it.
extern std::size_t gEngineBudget;

class EngineMemory;

// The blocks charged to one document: charged while a budget scope names the account, credited
// whenever one of them is freed, whatever scope is active then. The account lives while its
// handle (its document) or any of its blocks does.
class CEngineAccount {
 public:
  CEngineAccount(const CEngineAccount&) = delete;
  CEngineAccount& operator=(const CEngineAccount&) = delete;

  // The bytes of the blocks charged to the account and not freed yet.
  std::size_t LiveBytes() const { return live_; }

 private:
  friend class EngineMemory;
  friend class EngineBudget;
  friend struct EngineAccountClose;

  explicit CEngineAccount(EngineMemory& memory) : memory_(memory) {}
  void Release();  // deletes the account once nothing holds it and no block is charged to it

  EngineMemory& memory_;
  std::size_t live_ = 0;
  std::size_t blocks_ = 0;
  std::size_t limit_ = SIZE_MAX;
  int holders_ = 1;  // its handle and the budget scopes naming it
};

struct EngineAccountClose {
  void operator()(CEngineAccount* account) const { account->Release(); }
};
using EngineAccountHandle = std::unique_ptr<CEngineAccount, EngineAccountClose>;

class EngineMemory {
 public:
  EngineMemory();
  EngineMemory(const EngineMemory&) = delete;
  EngineMemory& operator=(const EngineMemory&) = delete;

  // The allocator to make the engine's context with; it must outlive the context.
  const fz_alloc_context* Allocator() const { return &allocator_; }
  // The bytes the engine holds now, every account counted.
  std::size_t LiveBytes() const { return live_; }
  // What the engine holds outside any document's scope.
  const CEngineAccount& HostAccount() const { return *host_; }
  // A new account for a document, empty.
  EngineAccountHandle OpenAccount();

 private:
  friend class CEngineAccount;
  friend class EngineBudget;

  static void* Allocate(void* user, std::size_t size);
  static void* Reallocate(void* user, void* block, std::size_t size);
  static void Free(void* user, void* block);
  // Whether the budgets admit more bytes, moreCharged of them to the active account; a refusal the
  // engine does not retry at once (after it emptied its caches) is remembered as the budget run
  // out.
  bool Admits(std::size_t more, std::size_t moreCharged, std::size_t size);
  void Charge(CEngineAccount& account, std::size_t bytes);
  void Credit(CEngineAccount& account, std::size_t bytes);

  fz_alloc_context allocator_;
  EngineAccountHandle host_;
  CEngineAccount* active_;  // charged for new blocks
  std::size_t live_ = 0;
  std::size_t limit_ = SIZE_MAX;
  std::size_t refusedSize_ = 0;  // the size of a refused request not retried yet
  bool refused_ = false;
  bool ranOut_ = false;
};

// Holds memory to gEngineBudget while it lives: a request that would take it beyond is answered
// null before any system allocation, which the engine turns into its out-of-memory error once
// emptying its caches did not make room. Scopes nest.
class EngineBudget {
 public:
  // The engine whole, every account counted: for a process that holds one document.
  explicit EngineBudget(EngineMemory& memory);
  // What the account's document holds; the engine's new blocks are charged to it meanwhile.
  explicit EngineBudget(CEngineAccount& account);
  ~EngineBudget();
  EngineBudget(const EngineBudget&) = delete;
  EngineBudget& operator=(const EngineBudget&) = delete;

  // True once a request was refused for good in the scope: whatever the engine made of the failure
  // (some of its errors end in a warning only), what it produced is incomplete.
  bool RanOut() const;

 private:
  EngineMemory& memory_;
  CEngineAccount* account_;  // null for the engine whole
  CEngineAccount* savedActive_;
  std::size_t savedLimit_;
  bool savedRanOut_;
};
