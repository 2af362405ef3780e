// The viewer stand-in: serves the six host tables to the plug-in. One host per process; its entries
// are plain procedures that reach it through Host::Current().
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/host/AtomTable.h"
#include "platform/host/CosNames.h"
#include "platform/host/CursorTable.h"
#include "platform/host/DocumentList.h"
#include "platform/host/DrawingPorts.h"
#include "platform/host/HostMenus.h"
#include "platform/host/HostToolbar.h"
#include "platform/host/ModalState.h"
#include "platform/host/NotificationList.h"
#include "platform/host/PageViewHooks.h"
#include "platform/host/PathTable.h"
#include "platform/host/PdfEngine.h"
#include "platform/host/SelectionServerList.h"
#include "platform/host/ServedTable.h"
#include "platform/host/ToolList.h"
#include "platform/host/ViewList.h"
#include "platform/hostapi/Base.h"
#include "platform/win/WindowMessages.h"

// An alert the plug-in showed: recorded for tests, printed on stderr, never blocking.
struct AlertRecord {
  std::string text;
  int icon;
};

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host& Current();

  // Records the code for Base 4 and in the innermost frame, then throws HostError.
  [[noreturn]] static void Raise(ErrorCode code);

  const HostTable* Table(TableId id) { return Served(id).Table(); }
  ServedTable& Served(TableId id);

  AtomTable& Atoms() { return atoms_; }
  PdfEngine& Engine() { return engine_; }
  CosNames& Names() { return names_; }
  PathTable& Paths() { return paths_; }
  DocumentList& Documents() { return documents_; }
  NotificationList& Notifications() { return notifications_; }
  ViewList& Views() { return views_; }
  SelectionServerList& SelectionServers() { return selectionServers_; }
  CursorTable& Cursors() { return cursors_; }
  PageViewHooks& Hooks() { return hooks_; }
  ToolList& Tools() { return tools_; }
  DrawingPorts& Ports() { return ports_; }
  HostMenus& Menus() { return menus_; }
  HostToolbar& Toolbar() { return toolbar_; }
  ModalState& Modal() { return modal_; }
  std::uint32_t StateWord() const { return stateWord_; }
  void SetStateWord(std::uint32_t word) { stateWord_ = word; }

  void PushFrame(ExceptionFrame* frame) { frames_.push_back(frame); }
  void PopFrame();
  std::size_t FrameDepth() const { return frames_.size(); }
  ErrorCode CurrentError() const { return currentError_; }

  void* Allocate(std::size_t size);
  void Free(void* block);
  std::size_t LiveBlocks() const { return liveBlocks_; }

  std::vector<AlertRecord>& Alerts() { return alerts_; }

  // The table names asked for by Base 10, in order; a withheld table is answered null.
  const std::vector<std::string>& TableRequests() const { return tableRequests_; }
  void RecordTableRequest(const std::string& name) { tableRequests_.push_back(name); }
  void WithholdTable(const std::string& name) { withheldTables_.push_back(name); }
  bool Withheld(const std::string& name) const;

  // The plug-in's modeless dialogs (Win 1 and Win 2), in the order they were registered.
  std::vector<WindowHandle>& ModelessDialogs() { return modelessDialogs_; }
  // The host's message loop offers each message to the dialog keyboard of the registered dialogs
  // first; true when one of them took it.
  bool RouteToModelessDialogs(const WindowMessage& message);

 private:
  ServedTable base_{TableId::Base};
  ServedTable acroSupport_{TableId::AcroSupport};
  ServedTable cos_{TableId::Cos};
  ServedTable pdModel_{TableId::PDModel};
  ServedTable acroView_{TableId::AcroView};
  ServedTable win_{TableId::Win};
  AtomTable atoms_;
  PdfEngine engine_;
  CosNames names_{engine_.Context(), atoms_};  // after the engine: its names drop first
  PathTable paths_;
  DocumentList documents_{engine_.Context(), paths_};  // after the engine: documents close first
  NotificationList notifications_;
  SelectionServerList selectionServers_;
  ViewList views_{documents_, notifications_,
                  selectionServers_};  // after the documents: views go first
  CursorTable cursors_;
  PageViewHooks hooks_;
  ToolList tools_;
  DrawingPorts ports_;
  HostMenus menus_;
  HostToolbar toolbar_;
  ModalState modal_;
  std::uint32_t stateWord_ = 0;
  std::vector<ExceptionFrame*> frames_;
  ErrorCode currentError_ = 0;
  std::size_t liveBlocks_ = 0;
  std::vector<AlertRecord> alerts_;
  std::vector<std::string> tableRequests_;
  std::vector<std::string> withheldTables_;
  std::vector<WindowHandle> modelessDialogs_;
};

void ServeBaseEntries(ServedTable& table);
void ServeAcroSupportEntries(ServedTable& table);
void ServeCosEntries(ServedTable& table);
void ServePDModelEntries(ServedTable& table);
void ServeAcroViewEntries(ServedTable& table);
void ServeViewEntries(ServedTable& table);
void ServeAlertEntries(ServedTable& table);
void ServeWindowEntries(ServedTable& table);
void ServeFontEntries(ServedTable& table);
void ServeResourceEntries(ServedTable& table);
void ServeContentEntries(ServedTable& table);
void ServePageDrawingEntries(ServedTable& table);
void ServeMenuEntries(ServedTable& table);
void ServeToolEntries(ServedTable& table);
