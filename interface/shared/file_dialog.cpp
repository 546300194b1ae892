// The filter lists of the file dialogs, made from the strings of the table.
#include <cstring>

#include "shared/file_dialog.h"

int BuildFilterList(HINSTANCE hInst, UINT id, LPSTR filter, int size)
{
    if (size <= 0) return 0;
    std::memset(filter, 0, size_t(size));
    int length = LoadString(hInst, id, filter, size);
    if (length <= 0) return 0;
    char separator = filter[length - 1];
    for (int i = 0; i < length; i++)
        if (filter[i] == separator) filter[i] = '\0';
    return 1;
}
