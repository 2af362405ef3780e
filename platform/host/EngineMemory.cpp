#include "platform/host/EngineMemory.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

std::size_t gEngineBudget = std::size_t{1} << 30;

namespace {

// Each block opens with the account it is charged to, in a header that keeps the alignment the
// engine expects of a block.
constexpr std::size_t kHeader = alignof(std::max_align_t);
static_assert(kHeader >= sizeof(CEngineAccount*));

CEngineAccount*& AccountOf(void* raw) { return *static_cast<CEngineAccount**>(raw); }
void* Raw(void* block) { return static_cast<char*>(block) - kHeader; }
void* Block(void* raw) { return static_cast<char*>(raw) + kHeader; }

bool Passes(std::size_t live, std::size_t more, std::size_t limit) {
  return live > limit || more > limit - live;
}

}  // namespace

void CEngineAccount::Release() {
  if (--holders_ == 0 && blocks_ == 0) delete this;
}

EngineMemory::EngineMemory()
    : allocator_{this, &Allocate, &Reallocate, &Free},
      host_(new CEngineAccount(*this)),
      active_(host_.get()) {}

EngineAccountHandle EngineMemory::OpenAccount() {
  return EngineAccountHandle(new CEngineAccount(*this));
}

bool EngineMemory::Admits(std::size_t more, std::size_t moreCharged, std::size_t size) {
  // The engine retries a refused request at once after each round of emptying its caches; any
  // other request means it gave that one up.
  if (refused_ && size != refusedSize_) ranOut_ = true;
  refused_ = Passes(live_, more, limit_) || Passes(active_->live_, moreCharged, active_->limit_);
  refusedSize_ = size;
  return !refused_;
}

void EngineMemory::Charge(CEngineAccount& account, std::size_t bytes) {
  live_ += bytes;
  account.live_ += bytes;
  ++account.blocks_;
}

void EngineMemory::Credit(CEngineAccount& account, std::size_t bytes) {
  live_ -= bytes;
  account.live_ -= bytes;
  if (--account.blocks_ == 0 && account.holders_ == 0) delete &account;
}

// Blocks are counted at the size malloc gave them, header included, so the count is what the
// engine holds.
void* EngineMemory::Allocate(void* user, std::size_t size) {
  auto& memory = *static_cast<EngineMemory*>(user);
  if (size > SIZE_MAX - kHeader || !memory.Admits(size, size, size)) return nullptr;
  void* raw = std::malloc(size + kHeader);
  if (raw == nullptr) return nullptr;
  AccountOf(raw) = memory.active_;
  memory.Charge(*memory.active_, malloc_usable_size(raw));
  return Block(raw);
}

// A block resized is charged anew to the active account.
void* EngineMemory::Reallocate(void* user, void* block, std::size_t size) {
  if (block == nullptr) return Allocate(user, size);
  auto& memory = *static_cast<EngineMemory*>(user);
  void* raw = Raw(block);
  CEngineAccount& owner = *AccountOf(raw);
  const std::size_t old = malloc_usable_size(raw);
  const std::size_t more = size > old ? size - old : 0;
  if (size > SIZE_MAX - kHeader ||
      !memory.Admits(more, &owner == memory.active_ ? more : size, size)) {
    return nullptr;
  }
  void* moved = std::realloc(raw, size + kHeader);
  if (moved == nullptr) return nullptr;
  AccountOf(moved) = memory.active_;
  // The active account is held, by a scope or as the host's; the owner may go with this block.
  memory.Charge(*memory.active_, malloc_usable_size(moved));
  memory.Credit(owner, old);
  return Block(moved);
}

void EngineMemory::Free(void* user, void* block) {
  if (block == nullptr) return;
  void* raw = Raw(block);
  static_cast<EngineMemory*>(user)->Credit(*AccountOf(raw), malloc_usable_size(raw));
  std::free(raw);
}

EngineBudget::EngineBudget(EngineMemory& memory)
    : memory_(memory),
      account_(nullptr),
      savedActive_(memory.active_),
      savedLimit_(memory.limit_),
      savedRanOut_(memory.ranOut_) {
  memory.limit_ = std::min(savedLimit_, gEngineBudget);
  memory.refused_ = false;
  memory.ranOut_ = false;
}

EngineBudget::EngineBudget(CEngineAccount& account)
    : memory_(account.memory_),
      account_(&account),
      savedActive_(memory_.active_),
      savedLimit_(account.limit_),
      savedRanOut_(memory_.ranOut_) {
  ++account.holders_;
  account.limit_ = std::min(savedLimit_, gEngineBudget);
  memory_.active_ = &account;
  memory_.refused_ = false;
  memory_.ranOut_ = false;
}

EngineBudget::~EngineBudget() {
  memory_.ranOut_ = savedRanOut_ || RanOut();
  memory_.refused_ = false;
  memory_.active_ = savedActive_;
  if (account_ == nullptr) {
    memory_.limit_ = savedLimit_;
  } else {
    account_->limit_ = savedLimit_;
    account_->Release();
  }
}

bool EngineBudget::RanOut() const { return memory_.ranOut_ || memory_.refused_; }
