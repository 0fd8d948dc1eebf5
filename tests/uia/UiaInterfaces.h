#pragma once

// The UI Automation client interfaces that uia-client calls. Debian 12's
// mingw-w64 headers declare none of them (only the identifiers), so the
// client calls them by their place in the vtable, as UIAutomationClient.idl
// lays them out, and implements the event handlers it hands over itself.

#include <windows.h>

namespace uia {

// CUIAutomation8 answers IUIAutomation5 and later; CUIAutomation only IUIAutomation.
constexpr CLSID kCUIAutomation8 = {
    0xe22ad333, 0xb25f, 0x460c, {0x83, 0xd0, 0x05, 0x81, 0x10, 0x73, 0x95, 0xc9}};
constexpr CLSID kCUIAutomation = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr IID kIUIAutomation = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
constexpr IID kIUIAutomation5 = {
    0x25f700c8, 0xd816, 0x4057, {0xa9, 0xdc, 0x3c, 0xbd, 0xee, 0x77, 0xe2, 0x56}};
constexpr IID kFocusChangedHandler = {
    0xc270f6b5, 0x5c69, 0x4290, {0x97, 0x45, 0x7a, 0x7f, 0x97, 0x16, 0x94, 0x68}};
constexpr IID kPropertyChangedHandler = {
    0x40cd37d4, 0xc756, 0x4b0c, {0x8c, 0x6f, 0xbd, 0xdf, 0xee, 0xb1, 0x3b, 0x50}};
constexpr IID kNotificationHandler = {
    0xc7cb2637, 0xe6c2, 0x4d0c, {0x85, 0xde, 0x49, 0x48, 0xc0, 0x21, 0x75, 0xc7}};

// Vtable slots, IUnknown's three counted first.
namespace slot {
// IUIAutomation, and IUIAutomation5 after IUIAutomation2 to 4
constexpr int CompareElements = 3;
constexpr int GetRootElement = 5;
constexpr int ElementFromHandle = 6;
constexpr int CreateTreeWalker = 13;
constexpr int CreateTrueCondition = 21;
constexpr int AddPropertyChangedEventHandlerNativeArray = 34;
constexpr int AddFocusChangedEventHandler = 39;
constexpr int RemoveAllEventHandlers = 41;
constexpr int AddNotificationEventHandler = 68;
// IUIAutomationElement
constexpr int GetCurrentPropertyValueEx = 11;
// IUIAutomationTreeWalker
constexpr int GetFirstChildElement = 4;
constexpr int GetNextSiblingElement = 6;
} // namespace slot

// Calls the method in that slot of the object's vtable.
template <typename... Args>
HRESULT call(IUnknown *object, int slot, Args... args)
{
    using Method = HRESULT(STDMETHODCALLTYPE *)(IUnknown *, Args...);
    Method method = reinterpret_cast<Method *>(*reinterpret_cast<void ***>(object))[slot];
    return method(object, args...);
}

enum TreeScope {
    TreeScope_Element = 1,
    TreeScope_Children = 2,
    TreeScope_Descendants = 4,
    TreeScope_Subtree = 7
};

constexpr long kControlTypeProperty = 30003;
constexpr long kNameProperty = 30005;
constexpr long kHasKeyboardFocusProperty = 30008;
constexpr long kIsKeyboardFocusableProperty = 30009;
constexpr long kAutomationIdProperty = 30011;
constexpr long kFullDescriptionProperty = 30159;

// The handlers the client implements: IUnknown and one method each.
struct FocusChangedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUnknown *sender) = 0;
};
struct PropertyChangedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE HandlePropertyChangedEvent(IUnknown *sender, long property,
                                                                 VARIANT value) = 0;
};
struct NotificationHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUnknown *sender, int kind,
                                                              int processing, BSTR text,
                                                              BSTR activity) = 0;
};

} // namespace uia
