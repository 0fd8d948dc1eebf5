// A UI Automation client, as a Windows screen reader is one: it starts the
// program, reads the controls of each screen, presses keys as a user would
// and writes down the focus changes, notifications and name and description
// changes that UI Automation sends it.
//
// usage: uia-client.exe [--record] PROGRAM.exe LOG < SCRIPT > TRANSCRIPT 2> LOG
//
// LOG is the client's standard error, a file, which the program inherits
// (see Client::start).
// The script is the transcript expected, so that a run that goes as expected
// writes it back unchanged. Its lines:
//   listen                subscribes to the events; a call that fails is
//                         a line "no ... events: CALL gives HRESULT"
//   start                 starts the program
//   screen TITLE          waits for the window of that title to be in front,
//                         then writes one row per control, in tree order
//   press KEY[ KEY...]    presses keys: Tab, shift+Tab, Return, alt+n, ...
//   type TEXT             types the text
//   end                   waits for the program's end, writes its exit code:
//                         "the program ended with exit code N"
//   focus ..., notification ..., property ..., raised notification: ...
//                         an event expected after the step above (the last
//                         a call the program made, from Wine's log): the client
//                         waits until as many have come as the script has so
//                         far (at most kEventWait), then writes those it got
//   | ...                 a row of a screen (the client writes its own)
//   anything else         copied
// With --record the client waits after each step until no event has come
// for kQuiet and writes those that came: a new transcript, to be read
// through before it stands as the expected one.
#include "UiaInterfaces.h"

#include <wrl/client.h>

#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace {

using Microsoft::WRL::ComPtr;

using namespace std::chrono_literals;
constexpr auto kEventWait = 60s;
constexpr auto kQuiet = 2s;
constexpr DWORD kWindowWaitMs = 60000;
constexpr DWORD kEndWaitMs = 20000;
constexpr DWORD kIdleWaitMs = 5000;

std::string utf8(const wchar_t *text, int length = -1)
{
    if (text == nullptr || length == 0)
        return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0)
        out.pop_back(); // the terminating zero
    return out;
}

std::wstring wide(const std::string &text)
{
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size);
    return out;
}

std::string hex(HRESULT result)
{
    char text[16];
    snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(result));
    return text;
}

// One line of a transcript: line breaks written as \n.
std::string oneLine(std::string text)
{
    for (size_t at = 0; (at = text.find_first_of("\r\n", at)) != std::string::npos;) {
        if (text[at] == '\r') {
            text.erase(at, 1);
            continue;
        }
        text.replace(at, 1, "\\n");
    }
    return text;
}

std::string controlTypeName(long id)
{
    static const char *const names[] = {
        "button",       "calendar",     "check box",  "combo box", "edit",      "hyperlink",
        "image",        "list item",    "list",       "menu",      "menu bar",  "menu item",
        "progress bar", "radio button", "scroll bar", "slider",    "spinner",   "status bar",
        "tab",          "tab item",     "text",       "tool bar",  "tool tip",  "tree",
        "tree item",    "custom",       "group",      "thumb",     "data grid", "data item",
        "document",     "split button", "window",     "pane",      "header",    "header item",
        "table",        "title bar",    "separator"};
    long index = id - 50000;
    if (index >= 0 && index < long(std::size(names)))
        return names[index];
    return "control type " + std::to_string(id);
}

// ": TEXT", or nothing for no text.
std::string colon(const std::string &text)
{
    return text.empty() ? text : ": " + text;
}

// What an element says of itself.
struct Element {
    IUIAutomationElement *node;

    VARIANT property(PROPERTYID id) const
    {
        VARIANT value;
        VariantInit(&value);
        if (FAILED(node->GetCurrentPropertyValueEx(id, FALSE, &value)))
            VariantInit(&value);
        return value;
    }
    std::string text(PROPERTYID id) const
    {
        VARIANT value = property(id);
        std::string out = value.vt == VT_BSTR
                              ? oneLine(utf8(value.bstrVal, SysStringLen(value.bstrVal)))
                              : "";
        VariantClear(&value);
        return out;
    }
    bool flag(PROPERTYID id) const
    {
        VARIANT value = property(id);
        return value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE;
    }
    std::string type() const
    {
        VARIANT value = property(uia::kControlTypeProperty);
        return value.vt == VT_I4 ? controlTypeName(value.lVal) : "no control type";
    }
    // How an event names its sender: type and name.
    std::string named() const { return type() + " \"" + text(uia::kNameProperty) + "\""; }
};

// An event received: a line of the transcript but for its sender, whose
// type and name (and for a focus event its full description) the main
// thread reads once the event is in, and then releases. A handler that
// called back into the program itself could deadlock under Wine: the
// program's thread that raised the event can wait for the handler to return.
struct Event {
    std::string head;
    ComPtr<IUIAutomationElement> sender;
    std::string tail;
    bool focus = false;
};

// The events received so far, from the client's threads.
class Events {
public:
    void add(Event event)
    {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(std::move(event));
        }
        arrived_.notify_all();
    }
    // Those from the first unwritten one on, taken out, once there are `count` in all
    // or the wait is over.
    std::vector<Event> upTo(size_t count)
    {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, kEventWait, [&] { return events_.size() >= count; });
        return fresh();
    }
    size_t count()
    {
        std::lock_guard lock(mutex_);
        return events_.size();
    }
    // Those from the first unwritten one on, once none has come for a while.
    std::vector<Event> settled()
    {
        std::unique_lock lock(mutex_);
        for (size_t seen = SIZE_MAX; seen != events_.size();) {
            seen = events_.size();
            arrived_.wait_for(lock, kQuiet, [&] { return events_.size() != seen; });
        }
        return fresh();
    }

private:
    std::vector<Event> fresh()
    {
        std::vector<Event> events(std::make_move_iterator(events_.begin() + long(written_)),
                                  std::make_move_iterator(events_.end()));
        written_ = events_.size();
        return events;
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Event> events_;
    size_t written_ = 0;
};

// The line of an event, its sender read now.
std::string eventLine(const Event &event)
{
    if (!event.sender)
        return event.head;
    Element sender{event.sender.Get()};
    std::string tail = event.focus ? colon(sender.text(uia::kFullDescriptionProperty)) : event.tail;
    return event.head + sender.named() + tail;
}

[[noreturn]] void fail(const std::string &message);

// The controls of a window, its children in tree order (the screens nest
// none). A walk that goes round fails: a control answered as its own next
// sibling (as Wine 10 did while the program freed providers it still
// cached) or more than kMostControls.
class Tree {
public:
    explicit Tree(IUIAutomation *automation) : automation_(automation)
    {
        ComPtr<IUIAutomationCondition> condition;
        HRESULT result = automation->CreateTrueCondition(&condition);
        if (SUCCEEDED(result))
            result = automation->CreateTreeWalker(condition.Get(), &walker_);
        if (FAILED(result))
            fail("no tree walker over CreateTrueCondition: " + hex(result));
    }

    // Calls visit(control) for each control of the window until it returns false.
    template <typename Visit>
    void each(IUIAutomationElement *window, Visit visit) const
    {
        ComPtr<IUIAutomationElement> child;
        walker_->GetFirstChildElement(window, &child);
        for (int count = 0; child; ++count) {
            if (count == kMostControls)
                fail("more than " + std::to_string(kMostControls) + " controls in a window");
            ComPtr<IUIAutomationElement> next;
            if (visit(child.Get()))
                walker_->GetNextSiblingElement(child.Get(), &next);
            BOOL same = FALSE;
            if (next)
                automation_->CompareElements(child.Get(), next.Get(), &same);
            if (same)
                fail("the tree walker answers a control as its own next sibling");
            child = std::move(next);
        }
    }

private:
    static constexpr int kMostControls = 64;
    IUIAutomation *automation_;
    ComPtr<IUIAutomationTreeWalker> walker_;
};

// The client's event handlers, in one object that lives as long as the process.
class Handlers : public IUIAutomationFocusChangedEventHandler,
                 public IUIAutomationPropertyChangedEventHandler,
                 public IUIAutomationNotificationEventHandler {
public:
    explicit Handlers(Events &events) : events_(events) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (iid == IID_IUnknown || iid == __uuidof(IUIAutomationFocusChangedEventHandler))
            *object = static_cast<IUIAutomationFocusChangedEventHandler *>(this);
        else if (iid == __uuidof(IUIAutomationPropertyChangedEventHandler))
            *object = static_cast<IUIAutomationPropertyChangedEventHandler *>(this);
        else if (iid == __uuidof(IUIAutomationNotificationEventHandler))
            *object = static_cast<IUIAutomationNotificationEventHandler *>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement *sender) override
    {
        events_.add({"focus ", sender, {}, true});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE HandlePropertyChangedEvent(IUIAutomationElement *sender,
                                                         PROPERTYID property,
                                                         VARIANT value) override
    {
        std::string name = property == uia::kNameProperty ? "name" : "full description";
        std::string text = value.vt == VT_BSTR
                               ? oneLine(utf8(value.bstrVal, SysStringLen(value.bstrVal)))
                               : "";
        events_.add({"property " + name + " of ", sender, colon(text), false});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement *sender, int, int,
                                                      BSTR text, BSTR) override
    {
        events_.add(
            {"notification from ", sender, colon(oneLine(utf8(text, SysStringLen(text)))), false});
        return S_OK;
    }

private:
    Events &events_;
};

// A step that cannot go on: the walk ends there, and the program with it.
struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string &message)
{
    throw Failure{message};
}

class Client {
public:
    Client() : automation_(automation()), handlers_(events_) {}

    // Subscribes to the events a screen reader listens to.
    void listen()
    {
        ComPtr<IUIAutomationElement> root;
        HRESULT result = automation_->GetRootElement(&root);
        if (FAILED(result))
            fail("GetRootElement: " + hex(result));
        result = automation_->AddFocusChangedEventHandler(nullptr, &handlers_);
        if (FAILED(result))
            std::cout << "no focus events: AddFocusChangedEventHandler gives " << hex(result)
                      << '\n';
        PROPERTYID properties[] = {uia::kNameProperty, uia::kFullDescriptionProperty};
        result = automation_->AddPropertyChangedEventHandlerNativeArray(
            root.Get(), TreeScope_Subtree, nullptr, &handlers_, properties, 2);
        if (FAILED(result))
            std::cout << "no property events: AddPropertyChangedEventHandlerNativeArray gives "
                      << hex(result) << '\n';
        ComPtr<IUIAutomation5> automation5;
        result = automation_.As(&automation5);
        if (SUCCEEDED(result)) {
            result = automation5->AddNotificationEventHandler(root.Get(), TreeScope_Subtree,
                                                              nullptr, &handlers_);
            if (FAILED(result))
                std::cout << "no notification events: AddNotificationEventHandler gives "
                          << hex(result) << '\n';
        } else {
            std::cout << "no notification events: no IUIAutomation5 (" << hex(result) << ")\n";
        }
    }

    // Starts the program with Wine's log of its calls to UI Automation stubs:
    // Wine 10's UiaRaiseNotificationEvent delivers nothing to any client, it
    // only logs the call. Wine writes a program's log to the standard error
    // it inherits from the client, which is the file `log` names; the client
    // follows it, and each call logged is a line of the transcript.
    void start(const std::wstring &program, const std::wstring &log)
    {
        HANDLE file = CreateFileW(log.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            fail("cannot read " + utf8(log.c_str()) + ": error " + std::to_string(GetLastError()));
        SetFilePointer(file, 0, nullptr, FILE_END);
        logFollower_ = std::jthread([this, file](std::stop_token stop) { followLog(stop, file); });
        // Wine's errors too, for the check to show should the program fail.
        SetEnvironmentVariableW(L"WINEDEBUG", L"-all,err+all,fixme+uiautomation");
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + program + L"\"";
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, nullptr, &startup, &process_))
            fail("cannot start the program: error " + std::to_string(GetLastError()));
        CloseHandle(process_.hThread);
        keepProgramElement();
    }

    // One row per control of the window in front with that title.
    void screen(const std::string &title)
    {
        HWND window = frontWindow(wide(title));
        waitIdle();
        ComPtr<IUIAutomationElement> element;
        HRESULT result = automation_->ElementFromHandle(window, &element);
        if (FAILED(result))
            fail("ElementFromHandle: " + hex(result));
        Tree tree(automation_.Get());
        std::cout
            << "| automation id | name | control type | full description | focusable | focus |\n";
        tree.each(element.Get(), [](IUIAutomationElement *child) {
            Element control{child};
            std::cout << "| " << control.text(uia::kAutomationIdProperty) << " | "
                      << control.text(uia::kNameProperty) << " | " << control.type() << " | "
                      << control.text(uia::kFullDescriptionProperty) << " | "
                      << (control.flag(uia::kIsKeyboardFocusableProperty) ? "yes" : "no") << " | "
                      << (control.flag(uia::kHasKeyboardFocusProperty) ? "yes" : "no") << " |\n";
            return true;
        });
    }

    void end()
    {
        if (WaitForSingleObject(process_.hProcess, kEndWaitMs) != WAIT_OBJECT_0) {
            TerminateProcess(process_.hProcess, 1);
            fail("the program still runs " + std::to_string(kEndWaitMs / 1000)
                 + " s after the last key");
        }
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        std::cout << "the program ended with exit code " << code << '\n';
    }

    // Ends a program that is still running and stops listening. The
    // elements still held, the program's first window among them, are
    // released once the program has ended.
    ~Client()
    {
        if (process_.hProcess != nullptr
            && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 1);
        automation_->RemoveAllEventHandlers();
    }

    Events &events() { return events_; }

    // Waits (a little) until the program waits for input: its thread of the
    // screens then answers the client's calls and does nothing else.
    void waitIdle()
    {
        if (process_.hProcess != nullptr)
            WaitForInputIdle(process_.hProcess, kIdleWaitMs);
    }
    // The control that has the focus, as a focus event names it.
    std::string focusNow()
    {
        ComPtr<IUIAutomationElement> focused = focusedControl();
        return focused ? Element{focused.Get()}.named() : "no control";
    }

private:
    // The control of the window in front that has the keyboard focus, if any.
    ComPtr<IUIAutomationElement> focusedControl()
    {
        ComPtr<IUIAutomationElement> window;
        if (FAILED(automation_->ElementFromHandle(GetForegroundWindow(), &window)))
            return nullptr;
        ComPtr<IUIAutomationElement> focused;
        Tree(automation_.Get()).each(window.Get(), [&](IUIAutomationElement *element) {
            if (!Element{element}.flag(uia::kHasKeyboardFocusProperty))
                return true;
            focused = element;
            return false;
        });
        return focused;
    }

    // Takes the element of the program's first window in front, for good,
    // before the client releases any: it releases the others as a screen
    // reader does. Under Wine 10 the release of the last element that the
    // program has handed out unregisters the program's interface for
    // elements, from within that call, and waits for the calls on it to
    // end: it has waited for ever, and the program's UI Automation with it.
    void keepProgramElement()
    {
        for (DWORD waited = 0; waited < kWindowWaitMs; waited += 50) {
            HWND window = GetForegroundWindow();
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == process_.dwProcessId
                && SUCCEEDED(automation_->ElementFromHandle(window, &keptElement_)))
                return;
            Sleep(50);
        }
        fail("no window of the program in front after " + std::to_string(kWindowWaitMs / 1000)
             + " s");
    }

    static ComPtr<IUIAutomation> automation()
    {
        ComPtr<IUIAutomation> automation;
        HRESULT result = CoCreateInstance(uia::kCUIAutomation8, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_PPV_ARGS(&automation));
        if (FAILED(result))
            fail("CoCreateInstance(CLSID_CUIAutomation8): " + hex(result));
        return automation;
    }

    // The notifications raised, from Wine's log lines of the form
    // fixme:uiautomation:UiaRaiseNotificationEvent (PROVIDER, KIND, PROCESSING, L"TEXT", L"ID"):
    // stub
    void followLog(std::stop_token stop, HANDLE file)
    {
        std::string pending;
        char buffer[4096];
        while (!stop.stop_requested()) {
            DWORD got = 0;
            if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr) || got == 0) {
                Sleep(20);
                continue;
            }
            pending.append(buffer, got);
            for (size_t end; (end = pending.find('\n')) != std::string::npos;
                 pending.erase(0, end + 1)) {
                std::string line = pending.substr(0, end);
                size_t call = line.find("UiaRaiseNotificationEvent (");
                size_t text = line.find("L\"", call);
                if (call != std::string::npos && text != std::string::npos)
                    events_.add({"raised notification: " + oneLine(wineString(line, text + 2)),
                                 nullptr,
                                 {},
                                 false});
            }
        }
        CloseHandle(file);
    }

    // A string as Wine's debugstr_w writes it, from after its opening quote.
    static std::string wineString(const std::string &line, size_t at)
    {
        std::wstring text;
        for (; at < line.size() && line[at] != '"'; ++at) {
            if (line[at] != '\\' || at + 1 >= line.size()) {
                text += wchar_t(static_cast<unsigned char>(line[at]));
                continue;
            }
            char escaped = line[++at];
            if (escaped == 'n')
                text += L'\n';
            else if (escaped == 'r')
                text += L'\r';
            else if (escaped == 't')
                text += L'\t';
            else if (isxdigit(static_cast<unsigned char>(escaped)) && at + 3 < line.size()) {
                text += wchar_t(std::stoi(line.substr(at, 4), nullptr, 16));
                at += 3;
            } else
                text += wchar_t(escaped);
        }
        if (line.compare(at, 4, "\"...") == 0)
            text += L"..."; // cut short by Wine
        return utf8(text.c_str());
    }

    static HWND frontWindow(const std::wstring &title)
    {
        for (DWORD waited = 0; waited < kWindowWaitMs; waited += 50) {
            HWND window = FindWindowW(nullptr, title.c_str());
            if (window != nullptr && IsWindowVisible(window) && GetForegroundWindow() == window)
                return window;
            Sleep(50);
        }
        fail("no window \"" + utf8(title.c_str()) + "\" in front after "
             + std::to_string(kWindowWaitMs / 1000) + " s");
    }

    ComPtr<IUIAutomation> automation_;
    ComPtr<IUIAutomationElement> keptElement_;
    Events events_;
    Handlers handlers_;
    PROCESS_INFORMATION process_{};
    // Last, so that it stops before the events it adds to go.
    std::jthread logFollower_;
};

// --- Keys, sent as the keyboard sends them to the window in front.

void sendKey(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
    Sleep(20);
}

// A key as named in a script: modifiers joined by +, then the key.
void pressKey(const std::string &name)
{
    std::vector<WORD> held;
    std::string rest = name;
    for (size_t plus; (plus = rest.find('+')) != std::string::npos; rest.erase(0, plus + 1)) {
        std::string modifier = rest.substr(0, plus);
        if (modifier == "shift")
            held.push_back(VK_SHIFT);
        else if (modifier == "alt")
            held.push_back(VK_MENU);
        else if (modifier == "ctrl")
            held.push_back(VK_CONTROL);
        else
            fail("unknown modifier " + modifier);
    }
    WORD key;
    if (rest == "Tab")
        key = VK_TAB;
    else if (rest == "Return")
        key = VK_RETURN;
    else if (rest == "Escape")
        key = VK_ESCAPE;
    else if (rest.size() == 1 && isalnum(static_cast<unsigned char>(rest[0])))
        key = WORD(toupper(static_cast<unsigned char>(rest[0])));
    else
        fail("unknown key " + rest);
    for (WORD modifier : held)
        sendKey(modifier, false);
    sendKey(key, false);
    sendKey(key, true);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        sendKey(*it, true);
}

void typeText(const std::string &text)
{
    for (char c : text)
        pressKey(std::string(1, c));
}

// --- The script

bool startsWith(const std::string &line, const char *word)
{
    return line.rfind(word, 0) == 0;
}

bool isEvent(const std::string &line)
{
    return startsWith(line, "focus ") || startsWith(line, "notification ")
           || startsWith(line, "property ") || startsWith(line, "raised ");
}

struct Step {
    std::vector<std::string> before; // the comments and other lines before it, copied
    std::string action;
    size_t events = 0; // events expected after it
};

bool isAction(const std::string &line)
{
    return line == "listen" || line == "start" || line == "end" || startsWith(line, "screen ")
           || startsWith(line, "press ") || startsWith(line, "type ");
}

// The steps, and last the lines after the last one (a step with no action).
std::vector<Step> readScript(std::istream &in)
{
    std::vector<Step> steps;
    Step next;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (isEvent(line) && !steps.empty())
            steps.back().events++;
        else if (startsWith(line, "| ") || startsWith(line, "no ")
                 || startsWith(line, "the program ended "))
            continue; // written by the client itself
        else if (isAction(line)) {
            next.action = line;
            steps.push_back(std::move(next));
            next = {};
        } else
            next.before.push_back(line);
    }
    steps.push_back(std::move(next));
    return steps;
}

void run(Client &client, const std::wstring &program, const std::wstring &log, bool record,
         const std::vector<Step> &steps)
{
    size_t expected = 0;
    for (const Step &step : steps) {
        for (const std::string &line : step.before)
            std::cout << line << '\n';
        if (step.action.empty())
            break;
        std::cout << step.action << '\n';
        std::string argument = step.action.substr(step.action.find(' ') + 1);
        if (step.action == "listen")
            client.listen();
        else if (step.action == "start")
            client.start(program, log);
        else if (step.action == "end")
            client.end();
        else if (startsWith(step.action, "screen "))
            client.screen(argument);
        else if (startsWith(step.action, "type "))
            typeText(argument);
        else {
            for (size_t from = 0, to; from < argument.size(); from = to + 1) {
                to = argument.find(' ', from);
                if (to == std::string::npos)
                    to = argument.size();
                pressKey(argument.substr(from, to - from));
            }
        }
        expected += step.events;
        std::vector<Event> events = record ? client.events().settled()
                                           : client.events().upTo(expected);
        client.waitIdle();
        for (const Event &event : events)
            std::cout << eventLine(event) << '\n';
        std::cout.flush();
        if (!record && client.events().count() < expected)
            fail("fewer events than expected after " + step.action + ", none more came in "
                 + std::to_string(kEventWait.count()) + " s; the focus is on " + client.focusNow());
    }
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    bool record = argc == 4 && std::wstring(argv[1]) == L"--record";
    if (argc != 3 + record) {
        std::cerr << "usage: uia-client.exe [--record] PROGRAM.exe LOG < SCRIPT 2> LOG\n";
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY);
    HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(result)) {
        std::cout << "FAIL: CoInitializeEx: " << hex(result) << std::endl;
        return 1;
    }
    std::vector<Step> steps = readScript(std::cin);
    int status = 0;
    try {
        Client client;
        run(client, argv[1 + record], argv[2 + record], record, steps);
    } catch (const Failure &failure) {
        std::cout << "FAIL: " << failure.message << std::endl;
        status = 1;
    }
    CoUninitialize();
    return status;
}
