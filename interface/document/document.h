// The parameter document: its text, New, Open and Save with the file step
// that writes it, the editor and the file time check.  Open and Save read
// and write through the shared file buffer (shared/file_buffer.h).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shared/param_names.h"

constexpr int kParamCount = 25;
static_assert(kFirstRanged + kRangedCount == kParamCount, "a name and a label for every parameter");
// The characters a value holds at most.
constexpr int kValueLimit = 7;

// Positions with a rule of their own.
enum {
    POS_XRES = 2,
    POS_YRES = 5,
    POS_IF = 9,
    POS_LV = 10,
    POS_LU = 11,
    POS_BW = 14,
    POS_KH = 15,
    POS_SCH = 16,
    POS_RET = 20,
    POS_IR = 22,
    POS_NAQ = 24,
};

// The run title: at most 59 characters, each of up to four bytes of UTF-8.
constexpr int kTitleChars = 59;
extern char ParamTitle[kTitleChars * 4 + 1];
extern char ParamText[kParamCount][8];

void NewDocument();
int OpenDocument(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog);
int SaveDocument(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog);
// 1 when the last SaveDocument wrote nothing because its dialog was cancelled,
// 0 when it wrote the file or failed with a message.
int LastSaveCancelled();
// Writes the text in FileBuffer to the named file (after the Save As dialog
// on the name buffer when withDialog is set).  1 done, 0 failed (message
// shown), 2 dialog cancelled; on 0 and 2 the name buffer holds its name from
// before.
int WriteParameterFile(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog);

int EditParameters(HINSTANCE hInst, HWND hwndOwner);
BOOL EDITDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The editor's checks of one value: whether the text is one complete
// decimal number, and the message of the first test that the text of
// position p fails (the thickness of the vadose zone for the contaminated
// zone's rule), 0 when it passes.
bool IsDecimalNumber(LPCSTR text);
UINT CheckParamField(int position, LPCSTR text, double vadoseThickness);
// The editor's checks of all 25 values in order: 0 when they pass, else the
// message of the first that fails and its position in *failing.
UINT CheckParamValues(const char values[kParamCount][8], int* failing);

// The fitted values of a study's parameter file (written by the study
// program) put into the document as the editor's OK puts values: all 25,
// checked as the editor checks them, the document then marked changed and
// nothing saved; the title stays the document's.  1 when taken; 0 after a
// message, the document as it was.
int TakeFittedValues(HINSTANCE hInst, HWND hwndOwner, LPCSTR name);

int ResultsAreCurrent(HWND hwndOwner, LPCSTR parFile, LPCSTR datFile);
