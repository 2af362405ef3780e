// The dynamic data exchange library: server instances with a callback, string handles, the service
// name registry, and the client transactions that reach a server. Every transaction is posted to
// the library's window and delivered to the server's callback when the UI thread's message loop
// dispatches it, so a server runs its transactions between the host's other messages. A client call
// runs that loop itself until its transaction was delivered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct DdeStringObject;
using DdeString = DdeStringObject*;
struct DdeDataObject;
using DdeData = DdeDataObject*;
using DdeConversation = std::uint32_t;

// Transaction types, as the callback receives them.
constexpr unsigned kDdeConnect = 0x1062;
constexpr unsigned kDdeExecute = 0x4050;
constexpr unsigned kDdeRequest = 0x20B0;
constexpr unsigned kDdePoke = 0x4090;
constexpr unsigned kDdeDisconnect = 0x00C2;
// A server's answer to an execute or poke it processed.
constexpr std::uintptr_t kDdeAck = 0x8000;

constexpr int kDdeCodePageAnsi = 1004;

enum class DdeNameAction { Register, Unregister };

// The server's callback: transaction type, clipboard format, conversation, string 1 (the topic or
// item), string 2 (the service), data, and two data words. It answers a data handle or flags.
using DdeCallback = std::uintptr_t (*)(unsigned type, unsigned format, DdeConversation conversation,
                                       DdeString string1, DdeString string2, DdeData data,
                                       std::uintptr_t data1, std::uintptr_t data2);

// Server side. instance must be 0 on the way in; it receives the new instance id. False on failure.
bool DdeOpenInstance(std::uint32_t& instance, DdeCallback callback, std::uint32_t filters);
// Unregisters the instance's services, frees its strings and ends its conversations.
bool DdeCloseInstance(std::uint32_t instance);
// Null for an unknown instance or a code page other than the ANSI one.
DdeString DdeMakeString(std::uint32_t instance, std::string_view text, int codePage);
bool DdeFreeString(std::uint32_t instance, DdeString string);
// The text of a string handle; empty for an unknown one.
std::string DdeStringText(DdeString string);
// Registering a name another instance holds, or unregistering one not held, fails.
bool DdeNameService(std::uint32_t instance, DdeString service, DdeNameAction action);
// The bytes of a transaction's data while the callback runs; null for no data.
const std::uint8_t* DdeAccessData(DdeData data, std::uint32_t* size);
bool DdeUnaccessData(DdeData data);

// Client side. Connects through the registered service's callback (kDdeConnect); 0 when no service
// of that name is registered or its server refused.
DdeConversation DdeConnect(std::string_view service, std::string_view topic);
// Runs one transaction through the message loop and answers the server's result: the flags of an
// execute or poke, the data handle of a request (always 0 here, no data is handed back), or 0 when
// the conversation or its server is gone.
std::uintptr_t DdeTransact(DdeConversation conversation, unsigned type, std::string_view item,
                           std::span<const std::uint8_t> data);
std::uintptr_t DdeExecute(DdeConversation conversation, std::string_view command);
void DdeDisconnect(DdeConversation conversation);
