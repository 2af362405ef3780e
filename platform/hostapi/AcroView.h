// AcroView table: views, notifications and the user interface.
#pragma once

#include "platform/hostapi/PDModel.h"

// Notification codes and the arguments their procedures take (followed by the client data).
constexpr std::int32_t kNotifyDocumentWillSave = 32;  // (DocHandle doc, void* clientData)
using DocumentWillSaveProc = void (*)(DocHandle doc, void* clientData);

namespace acroview {
// A modal alert with an icon code and up to three buttons (null for none); answers the number of
// the button pressed, 1 for the first.
using Alert = HostEntry<TableId::AcroView, 4,
                        std::int32_t(const char* text, std::int32_t icon, const char* button1,
                                     const char* button2, const char* button3, HostBool beep)>;
// Notifications: a registered procedure is called for every later notification of its code.
using RegisterNotification =
    HostEntry<TableId::AcroView, 41,
              void(std::int32_t code, ExtensionId extension, HostProc proc, void* clientData)>;
}  // namespace acroview

// Document views, page views, the selection and cursors.
//
// A document view shows one document; its handle is a small number (view handles fit in 32 bits, so
// the system may keep one in an integer object). Each view has one page view. Page numbers are
// 0-based. Device rectangles are in the page view's window, y downwards, relative to the conversion
// page.
struct AVDocObject;
using AVDoc = AVDocObject*;
struct PageViewObject;
using PageViewHandle = PageViewObject*;
struct CursorObject;
using CursorHandle = CursorObject*;

constexpr std::int32_t kNotifyViewOpened = 4;     // (AVDoc view, ErrorCode error, void* clientData)
constexpr std::int32_t kNotifyViewWillClose = 8;  // (AVDoc view, void* clientData)
using ViewOpenedProc = void (*)(AVDoc view, ErrorCode error, void* clientData);
using ViewWillCloseProc = void (*)(AVDoc view, void* clientData);

// Page notifications, sent after the host changed the document's pages; error is 0 unless the
// change failed. Inserted: (doc, after, source doc, first, last, error); replaced: (doc, first,
// last, source doc, source first, source last, error).
constexpr std::int32_t kNotifyPagesInserted = 16;
constexpr std::int32_t kNotifyPagesReplaced = 18;
constexpr std::int32_t kNotifyPagesMoved = 20;    // (DocHandle doc, after, first, last, error)
constexpr std::int32_t kNotifyPagesDeleted = 22;  // (DocHandle doc, first, last, error)

// A page view's drawing port: its second word is the platform device context (a DeviceContext of
// the drawing stand-in) over the page view's window; the port stays valid until released.
struct DrawingPort {
  void* reserved;
  void* deviceContext;
};
// Colour space 1 (RGB) with red, green and blue as 16.16 values from 0 to 1.
struct HostColor {
  std::int32_t space;
  Fixed red, green, blue;
};
// Page-view hooks: the host calls them for the page it draws, clicks or tracks the cursor over,
// with that page made the page shown and the conversion page.
using PageViewDrawProc = void (*)(PageViewHandle pageView, const DeviceRect* update,
                                  void* clientData);
using PageViewClickProc = HostBool (*)(PageViewHandle pageView, std::int16_t x, std::int16_t y,
                                       std::int32_t flags, std::int32_t clicks, void* clientData);
using PageViewCursorProc = HostBool (*)(PageViewHandle pageView, std::int16_t x, std::int16_t y,
                                        void* clientData);

// Standard cursors (AcroView 159).
constexpr std::int32_t kCursorArrow = 0;
constexpr std::int32_t kCursorWait = 1112;

// Bit of the host state word (AcroView 156): the host is busy, so annotations leave the cursor
// alone.
constexpr std::uint32_t kHostStateBusy = 1;

// Called for each object of a selection; the answer is not looked at.
using SelectionObjectProc = HostBool (*)(AVDoc view, void* clientData, void* object);

// A selection server, registered for its type (AcroView 66). The host keeps each view's selection
// as (type, data); data belongs to the server: the host hands it to onSelected when it becomes a
// view's selection and to onDeselected (which frees it) when it stops being one, and never frees it
// itself.
struct SelectionServerRecord {
  std::uint32_t size;  // sizeof(SelectionServerRecord)
  Atom (*getType)();
  void (*onSelected)(AVDoc view, void* selection, HostBool highlight);
  void* (*addObjects)(AVDoc view, void* current, void* added, HostBool highlight);
  void (*onDeselected)(AVDoc view, void* selection, HostBool highlight);
  void* (*removeObjects)(AVDoc view, void* current, void* removed, HostBool highlight);
  HostBool (*canSelectAll)(AVDoc view, void* selection);
  void* (*selectAll)(AVDoc view, void* current);
  HostBool (*canShowProperties)(AVDoc view, void* selection);
  void (*showProperties)(AVDoc view, void* selection);
  HostBool (*canDelete)(AVDoc view, void* selection);
  // 1: the objects and the record are gone; 0: the record stays the selection, emptied.
  HostBool (*deleteSelection)(AVDoc view, void* selection);
  HostBool (*canCopy)(AVDoc view, void* selection);
  HostBool (*copy)(AVDoc view, void* selection);
  void (*forEach)(AVDoc view, void* selection, SelectionObjectProc proc, void* clientData);
  void (*reveal)(AVDoc view, void* selection);
  HostBool (*canCut)(AVDoc view, void* selection);
  HostBool (*cut)(AVDoc view, void* selection);
  HostBool (*canPaste)(AVDoc view);
  void (*paste)(AVDoc view);
  HostBool (*handleKey)(AVDoc view, void* selection, std::uint16_t key, std::int32_t flags);
  void (*unused)();
  std::uint32_t reserved[2];
};

namespace acroview {
// Views. Opening a view of a document that has one answers that view; either way it becomes the
// active view. A new view takes one reference on the document and sends kNotifyViewOpened once it
// is active. Closing clears the view's selection through its server, sends kNotifyViewWillClose,
// then gives the reference up. The stand-in never asks to save, whatever the flag.
using ActiveView = HostEntry<TableId::AcroView, 12, AVDoc()>;
using OpenView = HostEntry<TableId::AcroView, 45, AVDoc(DocHandle doc, std::int32_t flags)>;
using CloseView = HostEntry<TableId::AcroView, 47, HostBool(AVDoc view, HostBool noSavePrompt)>;
using ViewDocument = HostEntry<TableId::AcroView, 48, DocHandle(AVDoc view)>;
using ViewPageView = HostEntry<TableId::AcroView, 49, PageViewHandle(AVDoc view)>;
// Asked before an automated close: saves the view's document over its own file, as a save does
// (kNotifyDocumentWillSave first, then a whole new file renamed over the old one). Raises
// kErrDocWrite when the file cannot be written, kErrDocChanged when the document's name no longer
// leads to the file it was opened from or another program changed that file since, kErrDocBusy
// when another program holds the save's turn too long; the file is then as it was.
using SaveViewDocument = HostEntry<TableId::AcroView, 210, HostBool(AVDoc view)>;

// The selection of a view: its type (0 for none) and data (null for none).
using SelectionType = HostEntry<TableId::AcroView, 56, Atom(AVDoc view)>;
using SelectionData = HostEntry<TableId::AcroView, 57, void*(AVDoc view)>;
// Replaces the selection: the old one goes to its server's onDeselected, the new one to onSelected.
// The type must have a registered server. Setting the selection the view holds already changes
// nothing.
using SetSelection = HostEntry<TableId::AcroView, 58,
                               HostBool(AVDoc view, Atom type, void* data, HostBool highlight)>;
// Answers whether there was a selection.
using ClearSelection = HostEntry<TableId::AcroView, 60, HostBool(AVDoc view, HostBool highlight)>;
// Walks the selection through its server's forEach.
using EnumSelection =
    HostEntry<TableId::AcroView, 62, void(AVDoc view, SelectionObjectProc proc, void* clientData)>;
// Shows the selection's properties when its server allows it.
using ActOnSelection = HostEntry<TableId::AcroView, 63, void(AVDoc view)>;
// The host keeps a copy; a later server of the same type replaces it. The size word must match.
using RegisterSelectionServer =
    HostEntry<TableId::AcroView, 66, HostBool(const SelectionServerRecord* server)>;

// Page views. The page shown is the page at the top of the window, or the one the host is drawing,
// clicking or tracking. The conversion page (the page that device rectangles are relative to) is
// the page shown unless set otherwise; going to a page or scrolling makes it the page shown again.
using PageViewDocView = HostEntry<TableId::AcroView, 107, AVDoc(PageViewHandle pageView)>;
using PageViewPage = HostEntry<TableId::AcroView, 109, PageHandle(PageViewHandle pageView)>;
// Device pixels per point, in 16.16.
using PageViewZoom = HostEntry<TableId::AcroView, 110, Fixed(PageViewHandle pageView)>;
using PageViewPageNumber = HostEntry<TableId::AcroView, 112, std::int32_t(PageViewHandle pageView)>;
using GoToPage =
    HostEntry<TableId::AcroView, 117, void(PageViewHandle pageView, std::int32_t page)>;
// Scrolls the least that brings the rectangle and a margin around it into the window, along the
// axes asked.
using ScrollRectIntoView =
    HostEntry<TableId::AcroView, 120,
              void(PageViewHandle pageView, const DeviceRect* rect, HostBool horizontal,
                   HostBool vertical, std::int16_t margin)>;
// Marks an area for repainting (null: the whole window); RedrawNow repaints what is marked.
using Invalidate =
    HostEntry<TableId::AcroView, 126, void(PageViewHandle pageView, const DeviceRect* rect)>;
using RedrawNow = HostEntry<TableId::AcroView, 127, void(PageViewHandle pageView)>;
// Both answer normalised rectangles; device values saturate to the 16-bit range.
using PageToDeviceRect =
    HostEntry<TableId::AcroView, 154,
              void(PageViewHandle pageView, const FixedRect* page, DeviceRect* device)>;
using DeviceToPageRect =
    HostEntry<TableId::AcroView, 155,
              void(PageViewHandle pageView, const DeviceRect* device, FixedRect* page)>;
using FirstVisiblePage = HostEntry<TableId::AcroView, 219, std::int32_t(PageViewHandle pageView)>;
using LastVisiblePage = HostEntry<TableId::AcroView, 220, std::int32_t(PageViewHandle pageView)>;
using IsPageVisible =
    HostEntry<TableId::AcroView, 221, HostBool(PageViewHandle pageView, std::int32_t page)>;
// Answers the previous conversion page.
using SetConversionPage =
    HostEntry<TableId::AcroView, 222, std::int32_t(PageViewHandle pageView, std::int32_t page)>;
// How the view lays out its pages; kLayoutSinglePage shows one page at a time.
using PageViewLayout = HostEntry<TableId::AcroView, 245, std::int32_t(PageViewHandle pageView)>;
constexpr std::int32_t kLayoutSinglePage = 1;
constexpr std::int32_t kLayoutContinuous = 2;

// One hook of each kind; a later registration replaces the earlier one.
using RegisterPageViewDrawing =
    HostEntry<TableId::AcroView, 135, void(PageViewDrawProc proc, void* clientData)>;
using RegisterPageViewClick =
    HostEntry<TableId::AcroView, 137, void(PageViewClickProc proc, void* clientData)>;
using RegisterPageViewCursor =
    HostEntry<TableId::AcroView, 139, void(PageViewCursorProc proc, void* clientData)>;

// Drawing in a page view.
using SetDrawingColor =
    HostEntry<TableId::AcroView, 114, void(PageViewHandle pageView, const HostColor* color)>;
// Fills the device rectangle in the drawing colour.
using FillDeviceRect =
    HostEntry<TableId::AcroView, 131, void(PageViewHandle pageView, const DeviceRect* rect)>;
using AcquireDrawingPort = HostEntry<TableId::AcroView, 148, DrawingPort*(PageViewHandle pageView)>;
using ReleaseDrawingPort = HostEntry<TableId::AcroView, 149, void(DrawingPort* port)>;

// The host's state word and cursors. Standard cursors are the host's, stable per id; any cursor may
// be set, also one of the platform's.
using HostStateWord = HostEntry<TableId::AcroView, 156, std::uint32_t()>;
using StandardCursor = HostEntry<TableId::AcroView, 159, CursorHandle(std::int32_t id)>;
using SetCursor = HostEntry<TableId::AcroView, 160, void(CursorHandle cursor)>;
using CurrentCursor = HostEntry<TableId::AcroView, 161, CursorHandle()>;
}  // namespace acroview

// Menus, menu items and the toolbar. Every acquire and every new answers one reference, which its
// release gives up; a menu bar, a menu holding an item and an item holding a submenu keep what they
// hold, so an object goes away when it is neither referenced nor held.
struct MenuBarObject;
using MenuBarHandle = MenuBarObject*;
struct MenuObject;
using MenuHandle = MenuObject*;
struct MenuItemObject;
using MenuItemHandle = MenuItemObject*;
struct ToolbarObject;
using ToolbarHandle = ToolbarObject*;
struct ToolButtonObject;
using ToolButtonHandle = ToolButtonObject*;

// Command procedures of menu items and buttons, called with the client data given with them.
using CommandExecuteProc = void (*)(void* clientData);
using CommandTestProc = HostBool (*)(void* clientData);  // enabled or marked

constexpr std::int32_t kMenuEnd = 9999;  // an insert position past the last item
// Modifier flags of a menu item's shortcut key.
constexpr std::int32_t kMenuShift = 1;
constexpr std::int32_t kMenuControl = 2;

namespace acroview {
using MenuBar = HostEntry<TableId::AcroView, 16, MenuBarHandle()>;
using Toolbar = HostEntry<TableId::AcroView, 17, ToolbarHandle()>;
// Searched through every menu and submenu of the bar; null when none has the name.
using AcquireMenuByName =
    HostEntry<TableId::AcroView, 71, MenuHandle(MenuBarHandle bar, const char* name)>;
using AcquireMenuItemByName =
    HostEntry<TableId::AcroView, 74, MenuItemHandle(MenuBarHandle bar, const char* name)>;
using NewMenu = HostEntry<TableId::AcroView, 78,
                          MenuHandle(const char* title, const char* name, ExtensionId owner)>;
using ReleaseMenu = HostEntry<TableId::AcroView, 80, void(MenuHandle menu)>;
using MenuItemCount = HostEntry<TableId::AcroView, 84, std::int32_t(MenuHandle menu)>;
// Null for an index outside the menu.
using AcquireMenuItemAt =
    HostEntry<TableId::AcroView, 85, MenuItemHandle(MenuHandle menu, std::int32_t index)>;
// -1 when the item is not in the menu.
using MenuItemIndex =
    HostEntry<TableId::AcroView, 86, std::int32_t(MenuHandle menu, MenuItemHandle item)>;
// An item stands in one menu at a time; a position past the end (kMenuEnd) appends.
using InsertMenuItem = HostEntry<TableId::AcroView, 89,
                                 void(MenuHandle menu, MenuItemHandle item, std::int32_t position)>;
using NewMenuItem =
    HostEntry<TableId::AcroView, 90,
              MenuItemHandle(const char* title, const char* name, MenuHandle submenu,
                             HostBool reserved1, char key, std::int32_t flags, void* reserved2,
                             ExtensionId owner)>;
using ReleaseMenuItem = HostEntry<TableId::AcroView, 92, void(MenuItemHandle item)>;
using RemoveMenuItem = HostEntry<TableId::AcroView, 93, void(MenuItemHandle item)>;
using MenuItemName = HostEntry<TableId::AcroView, 94, Atom(MenuItemHandle item)>;
using SetMenuItemExecute =
    HostEntry<TableId::AcroView, 99, void(MenuItemHandle item, HostProc proc, void* clientData)>;
using SetMenuItemEnabled =
    HostEntry<TableId::AcroView, 100, void(MenuItemHandle item, HostProc proc, void* clientData)>;
using SetMenuItemMarked =
    HostEntry<TableId::AcroView, 101, void(MenuItemHandle item, HostProc proc, void* clientData)>;

// Null when the toolbar has no button of that name.
using ToolButtonByName =
    HostEntry<TableId::AcroView, 163, ToolButtonHandle(ToolbarHandle bar, Atom name)>;
// Places the button before (or after) the other one; with no other button, at the end.
using InsertToolButton = HostEntry<TableId::AcroView, 165,
                                   void(ToolbarHandle bar, ToolButtonHandle button, HostBool before,
                                        ToolButtonHandle other)>;
using NewToolButton =
    HostEntry<TableId::AcroView, 169,
              ToolButtonHandle(Atom name, void* picture, HostBool reserved, HostBool separator)>;
using SetToolButtonExecute =
    HostEntry<TableId::AcroView, 175,
              void(ToolButtonHandle button, HostProc proc, void* clientData)>;
using SetToolButtonEnabled =
    HostEntry<TableId::AcroView, 176,
              void(ToolButtonHandle button, HostProc proc, void* clientData)>;
using SetToolButtonMarked =
    HostEntry<TableId::AcroView, 177,
              void(ToolButtonHandle button, HostProc proc, void* clientData)>;
using SetToolButtonTooltip =
    HostEntry<TableId::AcroView, 214, void(ToolButtonHandle button, const char* text)>;
}  // namespace acroview

// The host's modal state: a plug-in dialog gets a host window object for its platform window and
// holds the host modal while it runs. Modal states nest.
struct HostWindowObject;
using HostWindowHandle = HostWindowObject*;

namespace acroview {
using BeginModal = HostEntry<TableId::AcroView, 36, void(HostWindowHandle window)>;
using EndModal = HostEntry<TableId::AcroView, 38, void()>;
using NewHostWindow =
    HostEntry<TableId::AcroView, 183,
              HostWindowHandle(std::int32_t kind, std::int32_t reserved1, void* reserved2,
                               ExtensionId owner, void* platformWindow)>;
using DestroyHostWindow = HostEntry<TableId::AcroView, 184, void(HostWindowHandle window)>;
using ActivateHostWindow = HostEntry<TableId::AcroView, 203, void(HostWindowHandle window)>;
}  // namespace acroview

// A tool of the viewer, registered by address (AcroView 24); the host keeps the pointer. The active
// tool gets the clicks on pages that the page-view hooks leave. Procedures with no meaning for a
// tool are null.
struct ToolRecord {
  std::uint32_t size;  // sizeof(ToolRecord)
  void (*activate)();
  void (*deactivate)();
  HostBool (*click)(ToolRecord* tool, PageViewHandle pageView, std::int16_t x, std::int16_t y,
                    std::int32_t flags, std::int32_t clicks);
  HostProc unused1;
  HostProc unused2;
  Atom (*getType)();
  HostBool (*available)();  // the host's; the stand-in never asks it
  std::int32_t number;      // the host's
  std::uint32_t reserved[5];
};

// Corners of a rectangle for a corner drag (AcroView 134).
constexpr std::int32_t kCornerTopLeft = 1;
constexpr std::int32_t kCornerTopRight = 2;
constexpr std::int32_t kCornerBottomRight = 3;
constexpr std::int32_t kCornerBottomLeft = 4;

namespace acroview {
// Tools. Making a tool active calls the old active tool's deactivate, then the new one's activate;
// making the active tool active again changes nothing. The tool must be registered.
using ActiveTool = HostEntry<TableId::AcroView, 18, ToolRecord*()>;
using SetActiveTool = HostEntry<TableId::AcroView, 21, void(ToolRecord* tool, HostBool persistent)>;
using RegisterTool = HostEntry<TableId::AcroView, 24, void(ToolRecord* tool)>;
using ToolType = HostEntry<TableId::AcroView, 180, Atom(ToolRecord* tool)>;

// Whether the host's own page content (its annotations) is under the device point; the word gets
// what was hit (0 for nothing).
using HitTest =
    HostEntry<TableId::AcroView, 141,
              HostBool(PageViewHandle pageView, std::int16_t x, std::int16_t y, std::int32_t* hit)>;
// Lets the user drag a rectangle from the device point until the button goes up; answers it with
// the start point as one corner and the end point as the opposite one, not ordered.
using DragRect =
    HostEntry<TableId::AcroView, 133,
              void(PageViewHandle pageView, std::int16_t x, std::int16_t y, DeviceRect* out)>;
// Lets the user drag one corner of start from the device point; answers start with that corner
// moved where the button went up.
using DragCorner =
    HostEntry<TableId::AcroView, 134,
              void(PageViewHandle pageView, std::int16_t x, std::int16_t y, const DeviceRect* start,
                   DeviceRect* out, std::int32_t corner, std::int32_t flags)>;
}  // namespace acroview
