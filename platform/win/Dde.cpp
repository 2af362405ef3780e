/*
 * Keeps the library's state in globals: instances with their callbacks and owned strings, the
 * service registry, conversations, and the transactions now in flight. A client call builds a
 * Transaction on its stack, files it in gPending under a fresh id and posts that id to the library
 * window. It then pumps messages until LibraryWindowProcedure hands the transaction to Deliver,
 * which calls the server's callback. A conversation takes transactions only after its connect
 * callback answered nonzero.
 */
#include "platform/win/Dde.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSystem.h"

// instance is 0 for the temporary handles Deliver passes; DdeMakeString records the owner, which
// DdeNameService checks.
struct DdeStringObject {
  std::uint32_t instance;
  std::string text;
};

struct DdeDataObject {
  std::vector<std::uint8_t> bytes;
  // Counts DdeAccessData calls not yet matched by DdeUnaccessData; it never goes below 0.
  int accesses = 0;
};

namespace {

// The message that carries a transaction to the library window; wParam is the transaction's id.
constexpr unsigned kMsgDdeTransaction = 0x0DDE;

struct Instance {
  DdeCallback callback;
  // The instance owns its string handles; they die on DdeFreeString or when DdeCloseInstance
  // erases the instance.
  std::vector<std::unique_ptr<DdeStringObject>> strings;
};

struct Service {
  std::uint32_t instance;
  std::string name;
};

struct Conversation {
  std::uint32_t instance;
  std::string service;
  std::string topic;
  // Set only by Deliver from a connect callback's answer; DdeTransact refuses the conversation
  // while it is false.
  bool connected = false;
};

struct Transaction {
  DdeConversation conversation;
  unsigned type;
  std::string item;
  std::vector<std::uint8_t> data;
  std::uintptr_t result = 0;
  bool done = false;
};

std::map<std::uint32_t, Instance> gInstances;
std::uint32_t gNextInstance = 1;
std::vector<Service> gServices;
std::map<DdeConversation, Conversation> gConversations;
DdeConversation gNextConversation = 1;
// Points at Transactions on the stacks of running Run calls; Run erases its id before returning so
// no pointer outlives its transaction.
std::map<std::uintptr_t, Transaction*> gPending;
std::uintptr_t gNextTransaction = 1;
WindowHandle gWindow = 0;

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // Folds ASCII letters only, so "Vesk" equals "VESK" but other bytes compare exactly; texts of
    // different lengths never match.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

const Service* FindService(std::string_view name) {
  const auto it =
      std::ranges::find_if(gServices, [&](const Service& s) { return SameName(s.name, name); });
  return it == gServices.end() ? nullptr : &*it;
}

// Runs a transaction in its server's callback. The item and the service reach the callback as
// string handles of the library's own, valid while it runs.
std::uintptr_t Deliver(Transaction& transaction) {
  const auto conversation = gConversations.find(transaction.conversation);
  // A conversation or instance closed after posting gives 0.
  if (conversation == gConversations.end()) return 0;
  const auto instance = gInstances.find(conversation->second.instance);
  if (instance == gInstances.end()) return 0;
  const bool connecting = transaction.type == kDdeConnect;
  // For a connect the topic travels as string 1; otherwise the item does.
  DdeStringObject item{0, connecting ? conversation->second.topic : transaction.item};
  DdeStringObject service{0, conversation->second.service};
  // The callback gets handles to these locals, so they are valid only while it runs.
  DdeDataObject data{transaction.data};
  const bool hasData = transaction.type == kDdeExecute || transaction.type == kDdePoke;
  const DdeCallback callback = instance->second.callback;
  const std::uintptr_t result = callback(transaction.type, 0, transaction.conversation, &item,
                                         &service, hasData ? &data : nullptr, 0, 0);
  if (connecting) {
    // The conversation may have gone while the callback ran.
    const auto again = gConversations.find(transaction.conversation);
    // Any nonzero answer to a connect counts as acceptance.
    if (again != gConversations.end()) again->second.connected = result != 0;
  }
  return result;
}

std::intptr_t LibraryWindowProcedure(const WindowMessage& message) {
  if (message.message != kMsgDdeTransaction) return 0;
  const auto it = gPending.find(message.wParam);
  if (it == gPending.end()) return 0;
  Transaction& transaction = *it->second;
  // Erased before delivery, so a second message with the same id, even one dispatched by a loop
  // inside the callback, does nothing.
  gPending.erase(it);
  transaction.result = Deliver(transaction);
  transaction.done = true;
  return 0;
}

WindowHandle LibraryWindow() {
  // The window is made on first use and made again if it no longer exists.
  if (!WindowExists(gWindow)) {
    WindowSpec spec;
    spec.className = "DDE";
    spec.procedure = &LibraryWindowProcedure;
    gWindow = CreateWindowRecord(std::move(spec));
  }
  return gWindow;
}

// Posts the transaction and runs the message loop until it was delivered; a transaction whose
// message was dropped answers 0.
std::uintptr_t Run(Transaction& transaction) {
  const std::uintptr_t id = gNextTransaction++;
  gPending[id] = &transaction;
  if (!PostWindowMessage(LibraryWindow(), kMsgDdeTransaction, id)) {
    gPending.erase(id);
    return 0;
  }
  WindowMessage message;
  // The loop ends once the transaction is done or no message is fetched; then it answers 0 rather
  // than blocking.
  while (!transaction.done && PeekWindowMessage(message, 0, true)) {
    TranslateWindowMessage(message);
    DispatchWindowMessage(message);
  }
  // Needed when the loop stopped without delivery: the stack transaction must leave gPending.
  gPending.erase(id);
  return transaction.done ? transaction.result : 0;
}

}  // namespace

bool DdeOpenInstance(std::uint32_t& instance, DdeCallback callback, std::uint32_t) {
  // The filters argument is ignored.
  if (instance != 0 || callback == nullptr) return false;
  instance = gNextInstance++;
  gInstances[instance].callback = callback;
  return true;
}

bool DdeCloseInstance(std::uint32_t instance) {
  if (gInstances.erase(instance) == 0) return false;
  std::erase_if(gServices, [&](const Service& s) { return s.instance == instance; });
  std::erase_if(gConversations,
                [&](const auto& entry) { return entry.second.instance == instance; });
  return true;
}

DdeString DdeMakeString(std::uint32_t instance, std::string_view text, int codePage) {
  const auto it = gInstances.find(instance);
  // Only kDdeCodePageAnsi is accepted.
  if (it == gInstances.end() || codePage != kDdeCodePageAnsi) return nullptr;
  auto string = std::make_unique<DdeStringObject>(DdeStringObject{instance, std::string(text)});
  it->second.strings.push_back(std::move(string));
  return it->second.strings.back().get();
}

bool DdeFreeString(std::uint32_t instance, DdeString string) {
  const auto it = gInstances.find(instance);
  if (it == gInstances.end()) return false;
  return std::erase_if(it->second.strings, [&](const auto& s) { return s.get() == string; }) != 0;
}

std::string DdeStringText(DdeString string) {
  return string != nullptr ? string->text : std::string();
}

bool DdeNameService(std::uint32_t instance, DdeString service, DdeNameAction action) {
  const auto it = gInstances.find(instance);
  // The handle must belong to this same instance.
  if (it == gInstances.end() || service == nullptr || service->instance != instance) return false;
  const Service* held = FindService(service->text);
  if (action == DdeNameAction::Register) {
    // Re-registering a name this instance holds succeeds without a second entry.
    if (held != nullptr) return held->instance == instance;
    gServices.push_back({instance, service->text});
    return true;
  }
  if (held == nullptr || held->instance != instance) return false;
  std::erase_if(gServices, [&](const Service& s) { return &s == held; });
  return true;
}

const std::uint8_t* DdeAccessData(DdeData data, std::uint32_t* size) {
  if (data == nullptr) return nullptr;
  ++data->accesses;
  if (size != nullptr) *size = static_cast<std::uint32_t>(data->bytes.size());
  static const std::uint8_t kEmpty = 0;
  // Empty data still gives a non-null pointer with size 0, so null means only that there was no
  // data handle.
  return data->bytes.empty() ? &kEmpty : data->bytes.data();
}

bool DdeUnaccessData(DdeData data) {
  if (data == nullptr || data->accesses == 0) return false;
  --data->accesses;
  return true;
}

DdeConversation DdeConnect(std::string_view service, std::string_view topic) {
  const Service* held = FindService(service);
  if (held == nullptr) return 0;
  const DdeConversation conversation = gNextConversation++;
  // Keeps the registered spelling of the name, not the client's.
  gConversations[conversation] = {held->instance, held->name, std::string(topic)};
  Transaction transaction{conversation, kDdeConnect, {}, {}};
  if (Run(transaction) == 0) {
    gConversations.erase(conversation);
    return 0;
  }
  // The connect callback may have closed its own instance, which erases this conversation.
  return gConversations.contains(conversation) ? conversation : 0;
}

std::uintptr_t DdeTransact(DdeConversation conversation, unsigned type, std::string_view item,
                           std::span<const std::uint8_t> data) {
  const auto it = gConversations.find(conversation);
  if (it == gConversations.end() || !it->second.connected || type == kDdeConnect) return 0;
  Transaction transaction{conversation, type, std::string(item), {data.begin(), data.end()}};
  return Run(transaction);
}

std::uintptr_t DdeExecute(DdeConversation conversation, std::string_view command) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(command.data());
  // The command goes without a terminating zero.
  return DdeTransact(conversation, kDdeExecute, {}, {bytes, command.size()});
}

void DdeDisconnect(DdeConversation conversation) {
  // The disconnect reaches the server only for a connected conversation; the entry is erased
  // either way.
  DdeTransact(conversation, kDdeDisconnect, {}, {});
  gConversations.erase(conversation);
}
