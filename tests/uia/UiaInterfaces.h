/*
 * Lets C++ code call the system's UI Automation objects by restating their binary layout: each
 * abstract struct here stands for a vtable whose slots must match those of the object behind the
 * pointer. A client starts from the automation object, gets elements, conditions and tree walkers
 * from it, and registers handler objects of its own that the system calls back. Declaration order
 * is the contract, since a call compiles to a slot number and no name is checked at run time.
 * Numbering starts after IUnknown's three slots and runs on from base to derived interface. The
 * identifiers at the end serve to create the object, query its interfaces and ask for properties.
 */
#pragma once

// The UI Automation client interfaces that uia-client calls, declared as
// UIAutomationClient.idl lays them out. Debian 12's mingw-w64 headers give
// only their identifiers, so they are declared here, as qtbase declares
// them for MinGW. An interface the client only calls is declared up to the
// last method it calls; one that others derive from is declared whole.

#include <windows.h>

#include <oaidl.h>

// Incomplete types are enough for these, as they appear below just as pointers. Calling a method
// on one first needs its full declaration, with the slots in order.
struct IAccessible;
struct IUIAutomationCacheRequest;
// What FindAll returns. To read its elements, or even to call Release on it without a cast, this
// type must be declared in full.
struct IUIAutomationElementArray;
struct IUIAutomationEventHandler;
struct IUIAutomationStructureChangedEventHandler;
struct IUIAutomationProxyFactory;
struct IUIAutomationProxyFactoryEntry;
struct IUIAutomationProxyFactoryMapping;
struct IUIAutomationTextEditTextChangedEventHandler;
struct IUIAutomationChangesEventHandler;

using PROPERTYID = int;
using PATTERNID = int;
using EVENTID = int;

// Bits that combine: Subtree is 1 + 2 + 4 = 7, the element itself with its children and all deeper
// ones. The enum converts to int but not back, so a combination such as Element | Children (3)
// needs a cast to TreeScope.
enum TreeScope {
    TreeScope_Element = 1,
    TreeScope_Children = 2,
    TreeScope_Descendants = 4,
    TreeScope_Subtree = 7
};

// Adds no slots of its own. A client gets a condition from the automation object, passes it back
// to searches and walkers, and releases it.
struct IUIAutomationCondition : IUnknown {};

// IUnknown takes slots 0 to 2, so SetFocus is slot 3 and GetCurrentPropertyValue slot 10, byte 80
// of a 64-bit vtable. Removing a method that looks unused would shift the later ones, and a call
// would then run a different function with the wrong arguments.
struct IUIAutomationElement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    // The caller owns the array and frees it with SafeArrayDestroy.
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY **runtimeId) = 0;
    // When nothing matches, the call still succeeds and leaves a null element, so check the
    // pointer as well as the HRESULT. An element returned carries a reference that the caller must
    // release.
    virtual HRESULT STDMETHODCALLTYPE FindFirst(TreeScope scope, IUIAutomationCondition *condition,
                                                IUIAutomationElement **found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAll(TreeScope scope, IUIAutomationCondition *condition,
                                              IUIAutomationElementArray **found) = 0;
    // The BuildCache forms fetch the properties named in the cache request along with the
    // elements, which saves a call into the other process for each property read later.
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(TreeScope scope,
                                                          IUIAutomationCondition *condition,
                                                          IUIAutomationCacheRequest *cacheRequest,
                                                          IUIAutomationElement **found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(TreeScope scope,
                                                        IUIAutomationCondition *condition,
                                                        IUIAutomationCacheRequest *cacheRequest,
                                                        IUIAutomationElementArray **found) = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(IUIAutomationCacheRequest *cacheRequest,
                                                        IUIAutomationElement **updated) = 0;
    // The caller owns the value and must call VariantClear on it, or the string of a text property
    // leaks.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(PROPERTYID property,
                                                              VARIANT *value) = 0;
    // With ignoreDefaultValue set, a property the element does not support comes back as a
    // reserved marker object instead of a default value; CheckNotSupported recognises it.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(PROPERTYID property,
                                                                BOOL ignoreDefaultValue,
                                                                VARIANT *value) = 0;
};

// To visit children, take the first and then ask for the next sibling until the pointer comes back
// null, releasing each element once its successor has been fetched. The end of the list is a null
// pointer, not a failed HRESULT.
struct IUIAutomationTreeWalker : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetParentElement(IUIAutomationElement *element,
                                                       IUIAutomationElement **parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFirstChildElement(IUIAutomationElement *element,
                                                           IUIAutomationElement **first) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLastChildElement(IUIAutomationElement *element,
                                                          IUIAutomationElement **last) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNextSiblingElement(IUIAutomationElement *element,
                                                            IUIAutomationElement **next) = 0;
};

// The handlers the client implements.
struct IUIAutomationFocusChangedEventHandler : IUnknown {
    // The sender is borrowed for the length of the call: AddRef it to keep it longer. Events can
    // arrive on a thread other than the one that registered the handler, so state shared with that
    // thread needs guarding.
    virtual HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement *sender) = 0;
};
struct IUIAutomationPropertyChangedEventHandler : IUnknown {
    // The value belongs to the caller: copy it with VariantCopy to keep it, and do not clear it
    // here.
    virtual HRESULT STDMETHODCALLTYPE HandlePropertyChangedEvent(IUIAutomationElement *sender,
                                                                 PROPERTYID property,
                                                                 VARIANT value) = 0;
};
struct IUIAutomationNotificationEventHandler : IUnknown {
    // The kind and processing parameters are enumerations in the IDL; a plain int has the same
    // size and is passed the same way. Both strings belong to the caller, and a null BSTR counts
    // as an empty string.
    virtual HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement *sender,
                                                              int kind, int processing, BSTR text,
                                                              BSTR activity) = 0;
};

// Its 55 methods fill slots 3 to 57, so the first method of IUIAutomation2 lands on slot 58. One
// method too many or too few here would misplace every method of the derived interfaces.
struct IUIAutomation : IUnknown {
    // Two requests for the same element can return different pointers, so identity is tested with
    // this call and not by comparing pointers.
    virtual HRESULT STDMETHODCALLTYPE CompareElements(IUIAutomationElement *first,
                                                      IUIAutomationElement *second, BOOL *same) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY *first, SAFEARRAY *second,
                                                        BOOL *same) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(IUIAutomationElement **root) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window,
                                                        IUIAutomationElement **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT point,
                                                       IUIAutomationElement **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(IUIAutomationElement **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache(
        IUIAutomationCacheRequest *cacheRequest, IUIAutomationElement **root) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache(
        HWND window, IUIAutomationCacheRequest *cacheRequest, IUIAutomationElement **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(
        POINT point, IUIAutomationCacheRequest *cacheRequest, IUIAutomationElement **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache(
        IUIAutomationCacheRequest *cacheRequest, IUIAutomationElement **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(IUIAutomationCondition *condition,
                                                       IUIAutomationTreeWalker **walker) = 0;
    // The raw view holds every element, the control view leaves out those that are not controls,
    // and the content view narrows that further. The walker chosen decides which elements a walk
    // meets.
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker(IUIAutomationTreeWalker **walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewWalker(IUIAutomationTreeWalker **walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewWalker(IUIAutomationTreeWalker **walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewCondition(IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    get_ControlViewCondition(IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    get_ContentViewCondition(IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateCacheRequest(IUIAutomationCacheRequest **request) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition(IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateFalseCondition(IUIAutomationCondition **condition) = 0;
    // The value's type must suit the property, such as VT_BSTR for a name or VT_BOOL for a focus
    // flag. The caller keeps ownership of the value and clears it afterwards.
    virtual HRESULT STDMETHODCALLTYPE CreatePropertyCondition(
        PROPERTYID property, VARIANT value, IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePropertyConditionEx(
        PROPERTYID property, VARIANT value, int flags, IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateAndCondition(IUIAutomationCondition *first,
                                                         IUIAutomationCondition *second,
                                                         IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    CreateAndConditionFromArray(SAFEARRAY *conditions, IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateAndConditionFromNativeArray(
        IUIAutomationCondition **conditions, int count, IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateOrCondition(IUIAutomationCondition *first,
                                                        IUIAutomationCondition *second,
                                                        IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    CreateOrConditionFromArray(SAFEARRAY *conditions, IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateOrConditionFromNativeArray(
        IUIAutomationCondition **conditions, int count, IUIAutomationCondition **condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateNotCondition(IUIAutomationCondition *negated,
                                                         IUIAutomationCondition **condition) = 0;
    // In the calls that add handlers, the cache request may be null when the sender needs no
    // cached properties.
    virtual HRESULT STDMETHODCALLTYPE AddAutomationEventHandler(
        EVENTID event, IUIAutomationElement *element, TreeScope scope,
        IUIAutomationCacheRequest *cacheRequest, IUIAutomationEventHandler *handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveAutomationEventHandler(
        EVENTID event, IUIAutomationElement *element, IUIAutomationEventHandler *handler) = 0;
    // Takes a plain array and its length where the next method takes a SAFEARRAY; count must match
    // the number of identifiers in properties.
    virtual HRESULT STDMETHODCALLTYPE AddPropertyChangedEventHandlerNativeArray(
        IUIAutomationElement *element, TreeScope scope, IUIAutomationCacheRequest *cacheRequest,
        IUIAutomationPropertyChangedEventHandler *handler, PROPERTYID *properties, int count) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddPropertyChangedEventHandler(
        IUIAutomationElement *element, TreeScope scope, IUIAutomationCacheRequest *cacheRequest,
        IUIAutomationPropertyChangedEventHandler *handler, SAFEARRAY *properties) = 0;
    // Removal needs the same element and handler that were registered.
    virtual HRESULT STDMETHODCALLTYPE RemovePropertyChangedEventHandler(
        IUIAutomationElement *element, IUIAutomationPropertyChangedEventHandler *handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddStructureChangedEventHandler(
        IUIAutomationElement *element, TreeScope scope, IUIAutomationCacheRequest *cacheRequest,
        IUIAutomationStructureChangedEventHandler *handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveStructureChangedEventHandler(
        IUIAutomationElement *element, IUIAutomationStructureChangedEventHandler *handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    AddFocusChangedEventHandler(IUIAutomationCacheRequest *cacheRequest,
                                IUIAutomationFocusChangedEventHandler *handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    RemoveFocusChangedEventHandler(IUIAutomationFocusChangedEventHandler *handler) = 0;
    // Drops all handlers registered through this client at once, for use before it shuts down COM.
    virtual HRESULT STDMETHODCALLTYPE RemoveAllEventHandlers() = 0;
    virtual HRESULT STDMETHODCALLTYPE IntNativeArrayToSafeArray(int *array, int count,
                                                                SAFEARRAY **safeArray) = 0;
    virtual HRESULT STDMETHODCALLTYPE IntSafeArrayToNativeArray(SAFEARRAY *safeArray, int **array,
                                                                int *count) = 0;
    virtual HRESULT STDMETHODCALLTYPE RectToVariant(RECT rect, VARIANT *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE VariantToRect(VARIANT value, RECT *rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE SafeArrayToRectNativeArray(SAFEARRAY *rects, RECT **array,
                                                                 int *count) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateProxyFactoryEntry(
        IUIAutomationProxyFactory *factory, IUIAutomationProxyFactoryEntry **entry) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    get_ProxyFactoryMapping(IUIAutomationProxyFactoryMapping **mapping) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPropertyProgrammaticName(PROPERTYID property,
                                                                  BSTR *name) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPatternProgrammaticName(PATTERNID pattern, BSTR *name) = 0;
    virtual HRESULT STDMETHODCALLTYPE PollForPotentialSupportedPatterns(
        IUIAutomationElement *element, SAFEARRAY **ids, SAFEARRAY **names) = 0;
    virtual HRESULT STDMETHODCALLTYPE PollForPotentialSupportedProperties(
        IUIAutomationElement *element, SAFEARRAY **ids, SAFEARRAY **names) = 0;
    virtual HRESULT STDMETHODCALLTYPE CheckNotSupported(VARIANT value, BOOL *notSupported) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ReservedNotSupportedValue(IUnknown **value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ReservedMixedAttributeValue(IUnknown **value) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromIAccessible(IAccessible *accessible, int child,
                                                             IUIAutomationElement **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromIAccessibleBuildCache(
        IAccessible *accessible, int child, IUIAutomationCacheRequest *cacheRequest,
        IUIAutomationElement **element) = 0;
};

// Slots 58 to 63. The property accessors are written out as get and put methods because each takes
// a slot of its own.
struct IUIAutomation2 : IUIAutomation {
    virtual HRESULT STDMETHODCALLTYPE get_AutoSetFocus(BOOL *autoSetFocus) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AutoSetFocus(BOOL autoSetFocus) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ConnectionTimeout(DWORD *milliseconds) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ConnectionTimeout(DWORD milliseconds) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TransactionTimeout(DWORD *milliseconds) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_TransactionTimeout(DWORD milliseconds) = 0;
};

// Slots 64 and 65. They are declared to keep the later numbers right, even if nothing calls them.
struct IUIAutomation3 : IUIAutomation2 {
    virtual HRESULT STDMETHODCALLTYPE
    AddTextEditTextChangedEventHandler(IUIAutomationElement *element, TreeScope scope,
                                       int changeType, IUIAutomationCacheRequest *cacheRequest,
                                       IUIAutomationTextEditTextChangedEventHandler *handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveTextEditTextChangedEventHandler(
        IUIAutomationElement *element, IUIAutomationTextEditTextChangedEventHandler *handler) = 0;
};

struct IUIAutomation4 : IUIAutomation3 {
    virtual HRESULT STDMETHODCALLTYPE AddChangesEventHandler(
        IUIAutomationElement *element, TreeScope scope, int *changeTypes, int count,
        IUIAutomationCacheRequest *cacheRequest, IUIAutomationChangesEventHandler *handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveChangesEventHandler(
        IUIAutomationElement *element, IUIAutomationChangesEventHandler *handler) = 0;
};

// The notification method is slot 68, byte 544 of a 64-bit vtable. An interface derived from this
// one would first need the rest of its methods declared.
struct IUIAutomation5 : IUIAutomation4 {
    virtual HRESULT STDMETHODCALLTYPE AddNotificationEventHandler(
        IUIAutomationElement *element, TreeScope scope, IUIAutomationCacheRequest *cacheRequest,
        IUIAutomationNotificationEventHandler *handler) = 0;
};

// Binds each identifier to its type so that __uuidof works with MinGW; a type without such a line
// cannot be used with it. The client's handlers need theirs too, as their QueryInterface must
// recognise the interface asked for. The arguments follow the printed form:
// 30cbe57d-d9d0-452a-ab13-7ac5ac4825ee, with the last two groups split into bytes.
__CRT_UUID_DECL(IUIAutomation, 0x30cbe57d, 0xd9d0, 0x452a, 0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25,
                0xee)
__CRT_UUID_DECL(IUIAutomation5, 0x25f700c8, 0xd816, 0x4057, 0xa9, 0xdc, 0x3c, 0xbd, 0xee, 0x77,
                0xe2, 0x56)
__CRT_UUID_DECL(IUIAutomationFocusChangedEventHandler, 0xc270f6b5, 0x5c69, 0x4290, 0x97, 0x45, 0x7a,
                0x7f, 0x97, 0x16, 0x94, 0x68)
__CRT_UUID_DECL(IUIAutomationPropertyChangedEventHandler, 0x40cd37d4, 0xc756, 0x4b0c, 0x8c, 0x6f,
                0xbd, 0xdf, 0xee, 0xb1, 0x3b, 0x50)
__CRT_UUID_DECL(IUIAutomationNotificationEventHandler, 0xc7cb2637, 0xe6c2, 0x4d0c, 0x85, 0xde, 0x49,
                0x48, 0xc0, 0x21, 0x75, 0xc7)

namespace uia {

// CUIAutomation8 answers IUIAutomation5 and later; CUIAutomation only IUIAutomation.
constexpr CLSID kCUIAutomation8 = {
    0xe22ad333, 0xb25f, 0x460c, {0x83, 0xd0, 0x05, 0x81, 0x10, 0x73, 0x95, 0xc9}};

// Read as VT_I4, a control type identifier and not a text.
constexpr PROPERTYID kControlTypeProperty = 30003;
constexpr PROPERTYID kNameProperty = 30005;
// Read as VT_BOOL, where true is -1: compare with VARIANT_FALSE, not with 1. This tells whether
// the element has the focus now, the next property whether it can take it.
constexpr PROPERTYID kHasKeyboardFocusProperty = 30008;
constexpr PROPERTYID kIsKeyboardFocusableProperty = 30009;
// Read as VT_BSTR, like the name, but not meant for users or translated, so it suits finding an
// element better than the name does.
constexpr PROPERTYID kAutomationIdProperty = 30011;
constexpr PROPERTYID kFullDescriptionProperty = 30159;

} // namespace uia
