// OpenFile's search for programs (beside the interface's own program file,
// then on PATH, never in the current directory) and the system directory,
// which holds the libraries the layer provides itself.
#include <cstring>
#include <strings.h>

#include "platform/internal.h"

namespace {

// The layer provides these libraries itself, so they exist in the system
// directory.
constexpr const char* kLayerLibraries[] = {"COMMDLG.DLL"};

bool IsLayerLibrary(const std::string& file)
{
    for (const char* library : kLayerLibraries)
        if (strcasecmp(file.c_str(), library) == 0) return true;
    return false;
}

// What OpenFile finds for a name; "" for nothing.
std::string Locate(LPCSTR name)
{
    bool hasFolder = std::strpbrk(name, "/\\") != nullptr;
    if (!hasFolder) {
        if (IsLayerLibrary(name)) return ProgramFolder() + "/" + name;
        return FindOnProgramPath(name, false);
    }
    std::string path = NativePath(name);
    if (IsRegularFile(path)) return path;
    if (IsLayerLibrary(FileOf(path)) && SameFolder(FolderOf(path), ProgramFolder())) return path;
    return "";
}

}  // namespace

HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT style)
{
    if (!of) return HFILE_ERROR;
    *of = OFSTRUCT{};
    of->cBytes = BYTE(sizeof(OFSTRUCT) > 255 ? 255 : sizeof(OFSTRUCT));
    if (!name) return HFILE_ERROR;
    std::string found = Locate(name);
    if (found.empty() || !PathToText(found, of->szPathName, sizeof of->szPathName)) {
        std::strncpy(of->szPathName, name, sizeof of->szPathName - 1);
        of->nErrCode = 2;  // file not found
        return HFILE_ERROR;
    }
    if (style & OF_EXIST) return 1;
    if (!IsRegularFile(found)) {
        of->nErrCode = 2;
        return HFILE_ERROR;
    }
    return _lopen(of->szPathName, int(style & 3));
}

UINT GetSystemDirectory(LPSTR buffer, UINT size)
{
    std::string folder = ProgramFolder();
    char text[OFS_MAXPATHNAME * 8];
    if (!PathToText(folder, text, sizeof text)) return 0;
    size_t n = std::strlen(text);
    if (!buffer || n >= size) return UINT(n + 1);
    std::memcpy(buffer, text, n + 1);
    return UINT(n);
}
