// Build step: gives a copy of one of NSIS's plug-ins, which carry no version
// information, the one this program holds for it (see its .rc), in place:
//
//   add-version-information.exe RESOURCE_ID DLL
//
// Windows' own resource update (UpdateResource) rewrites the file's
// resources, which no tool of the build machine does; the build runs this
// under Wine.
#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <vector>

namespace {

// This program's version resource of that number, or nothing.
std::vector<char> versionResource(int id)
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(16)); // RT_VERSION
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const auto *data = loaded ? static_cast<const char *>(LockResource(loaded)) : nullptr;
    if (!data)
        return {};
    return {data, data + SizeofResource(nullptr, found)};
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 3)
        return 2;
    std::vector<char> resource = versionResource(int(std::wcstol(argv[1], nullptr, 10)));
    if (resource.empty())
        return 1;
    HANDLE update = BeginUpdateResourceW(argv[2], FALSE);
    if (!update)
        return 1;
    const BOOL added = UpdateResourceW(
        update, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(VS_VERSION_INFO),
        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), resource.data(), DWORD(resource.size()));
    return EndUpdateResourceW(update, !added) && added ? 0 : 1;
}
