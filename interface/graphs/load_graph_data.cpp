// The loaded result data: GraphData and its loader, which reads the model's
// result data file through the shared file buffer and token scanner.
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphs/graph_data.h"
#include "shared/app_state.h"
#include "shared/file_buffer.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

GRAPHDATA GraphData;

float* GraphTable(int k)
{
    switch (k) {
    case 0: return GraphData.XSecTable;
    case 1: return GraphData.YSecTable;
    default: return GraphData.ContourTable;
    }
}

namespace {

constexpr char kTitleDelimiters[] = "\r\n";
constexpr char kValueDelimiters[] = " \t\r\n";

// One token of the file: no token is longer than the text of a file that
// fits FileBuffer, so none is cut.
char Token[kFileBufferSize];

// Number of columns stored per table (the coordinate and the curves).
constexpr int kTableColumns[3] = {2, 6, 6};

// The value of the longest leading part of a token that forms a decimal
// number (optional blanks, sign, digits with an optional point, optional
// exponent), 0.0 when there is none; the whole number counts however long it
// is.  Only plain decimal numbers count: the words and hexadecimal forms that
// strtod also takes are not numbers in a data file, so the token is ended
// after the number while strtod reads it, then put back.
double ReadNumber(char* text)
{
    char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    int digits = 0;
    while (*p >= '0' && *p <= '9') ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') ++p, ++digits;
    }
    if (digits == 0) return 0.0;
    if (*p == 'e' || *p == 'E') {
        char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9') ++q;
            p = q;
        }
    }
    char kept = *p;
    *p = '\0';
    double v = std::strtod(start, nullptr);
    *p = kept;
    return v;
}

// A count: the number truncated toward zero into 16 bits; values beyond the
// range stick at its ends, which the header checks then refuse or treat as
// an empty table.
int16_t ReadCount(char* text)
{
    double v = ReadNumber(text);
    if (!(v > -32768.0)) return -32768;
    if (!(v < 32767.0)) return 32767;
    return static_cast<int16_t>(v);
}

// A table value as a single-precision float; a value beyond the float range
// is held at the largest float of its sign rather than becoming infinite.
float ReadValue(char* text)
{
    double v = ReadNumber(text);
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

int FileExists(LPCSTR name)
{
    HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) return 0;
    _lclose(file);
    return 1;
}

void ClearTables()
{
    for (int k = 0; k < 3; ++k) {
        float* table = GraphTable(k);
        for (int c = 0; c < kTableColumns[k]; ++c)
            for (int r = 0; r < 100; ++r) table[c * kGraphRows + r] = 0.0f;
    }
}

// Scans the text in FileBuffer into GraphData; 1 when complete.
int ParseGraphData(HWND hwndOwner, LPCSTR name)
{
    // A title line longer than 61 characters is cut to them.
    char line[kFileBufferSize];
    if (!NextParamToken(line, sizeof line, FileBuffer, kTitleDelimiters, hwndOwner, name)) return 0;
    CopyCharacters(GraphData.GraphTitle, sizeof GraphData.GraphTitle, line, kGraphTitleChars);

    ClearTables();

    if (!NextParamToken(Token, sizeof Token, nullptr, kValueDelimiters, hwndOwner, name)) return 0;
    if (ReadCount(Token) != 3) {
        ShowMessage(hwndOwner, MSG_READ_ERROR, name);
        return 0;
    }

    for (int k = 0; k < 3; ++k) {
        if (!NextParamToken(Token, sizeof Token, nullptr, kValueDelimiters, hwndOwner, name)) return 0;
        GraphData.ColumnCount[k] = ReadCount(Token);
        if (!NextParamToken(Token, sizeof Token, nullptr, kValueDelimiters, hwndOwner, name)) return 0;
        GraphData.RowCount[k] = ReadCount(Token);
    }

    for (int k = 0; k < 3; ++k) {
        if (GraphData.ColumnCount[k] != kTableColumns[k] - 1 || GraphData.RowCount[k] > 100) {
            ShowMessage(hwndOwner, MSG_READ_ERROR, name);
            return 0;
        }
    }

    for (int k = 0; k < 3; ++k) {
        float* table = GraphTable(k);
        for (int r = 0; r < GraphData.RowCount[k]; ++r) {
            for (int c = 0; c <= GraphData.ColumnCount[k]; ++c) {
                if (!NextParamToken(Token, sizeof Token, nullptr, kValueDelimiters, hwndOwner, name))
                    return 0;
                table[c * kGraphRows + r] = ReadValue(Token);
            }
        }
    }
    return 1;
}

}  // namespace

int LoadGraphData(HWND hwndOwner, LPCSTR name)
{
    if (!FileExists(name)) return 0;

    // ReadParameterFile takes a name buffer it may rewrite; give it a copy.
    char fileName[512];
    std::snprintf(fileName, sizeof fileName, "%s", name);

    HGLOBAL hBuffer = LockFileBuffer(hwndOwner, name);
    if (!hBuffer) return 0;

    int result = 0;
    if (ReadParameterFile(AppState.hInst, hwndOwner, fileName, FALSE) != 1)
        ShowMessage(hwndOwner, MSG_READ_ERROR, name);
    else if (FileBuffer[0] == '\0') ShowMessage(hwndOwner, MSG_FILE_EMPTY, name);
    else result = ParseGraphData(hwndOwner, name);

    ReleaseFileBuffer(hBuffer);
    return result;
}
