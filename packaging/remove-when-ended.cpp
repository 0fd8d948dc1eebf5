// Removes the uninstaller's own file, and then the folders it names that are
// empty, once the uninstaller has ended: Windows deletes no running
// program's file. Left in the install folder, the file would keep the folder
// too.
//
//   remove-when-ended.exe start PROCESS_ID FILE [FOLDER...]
// run by the uninstaller, which waits for it: copies this program to
// %TEMP%, opens the copy with FILE_FLAG_DELETE_ON_CLOSE and starts it with
// that handle and one on the uninstaller's process inherited, then ends.
//   remove-when-ended.exe wait PROCESS_HANDLE FILE [FOLDER...]
// (the copy): waits until that process has ended, at most a minute, deletes
// the file and removes the folders, in order, those that are empty. When the
// copy ends, Windows closes the last handle on its file and deletes it: no
// command processor, script or restart is needed, and nothing stays in
// %TEMP%.
#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <string>

namespace {

// A command line's argument quoted as CommandLineToArgvW reads it back
// (no path holds a quotation mark).
std::wstring quoted(const wchar_t *argument)
{
    std::wstring text = L"\"";
    text += argument;
    // A backslash before the closing quotation mark would escape it.
    if (!text.empty() && text.back() == L'\\')
        text += L'\\';
    return text + L"\"";
}

std::wstring thisProgram()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

int start(int argc, wchar_t **argv)
{
    HANDLE uninstaller = OpenProcess(SYNCHRONIZE, TRUE, DWORD(std::wcstoul(argv[2], nullptr, 10)));
    if (!uninstaller)
        return 1;
    wchar_t folder[MAX_PATH + 1];
    wchar_t copy[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"kor", 0, copy))
        return 1;
    const std::wstring self = thisProgram();
    if (self.empty() || !CopyFileW(self.c_str(), copy, FALSE)) {
        DeleteFileW(copy);
        return 1;
    }
    // Read and delete access as the file's only owner; the loader's own
    // read access is shared, and so is deletion, which it asks for too.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE copyFile = CreateFileW(copy, GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                  &inherited, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (copyFile == INVALID_HANDLE_VALUE) {
        DeleteFileW(copy);
        return 1;
    }
    std::wstring command = quoted(copy) + L" wait " + std::to_wstring(UINT_PTR(uninstaller));
    for (int i = 3; i < argc; ++i)
        command += L" " + quoted(argv[i]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(copy, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        folder, &startup, &process);
    // The copy holds its own handles now; without a copy started, closing
    // this one deletes the file.
    CloseHandle(copyFile);
    CloseHandle(uninstaller);
    if (!started)
        return 1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

int wait(int argc, wchar_t **argv)
{
    HANDLE uninstaller = HANDLE(UINT_PTR(std::wcstoull(argv[2], nullptr, 10)));
    if (WaitForSingleObject(uninstaller, 60 * 1000) != WAIT_OBJECT_0)
        return 1;
    // An ended program's file may stay mapped for a moment.
    for (int attempt = 0; !DeleteFileW(argv[3]) && GetLastError() != ERROR_FILE_NOT_FOUND;
         ++attempt) {
        if (attempt == 50)
            return 1;
        Sleep(100);
    }
    for (int i = 4; i < argc; ++i)
        RemoveDirectoryW(argv[i]);
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 4)
        return 2;
    if (std::wcscmp(argv[1], L"start") == 0)
        return start(argc, argv);
    if (std::wcscmp(argv[1], L"wait") == 0)
        return wait(argc, argv);
    return 2;
}
