// Finds the interface's resources by name or number for the platform.
#include <strings.h>

#include "platform/resource_types.h"

// Looks up strings, menus, accelerators, dialogs and icons in constant tables and records defined
// elsewhere. Each function returns a pointer to the resource itself, so the caller must not free
// it, or nullptr when nothing matches. Strings go by number; the others go by name through
// SameName, which ignores case.
extern const STRINGRES StringTable[];
extern const int StringTableCount;
extern const MENURES QuorValeMenu;
extern const ACCELTABLERES QuorValeAccelerators;
extern const DLGRES EditBoxDialog;
extern const DLGRES GraphBoxDialog;
extern const DLGRES AbortBoxDialog;
extern const DLGRES AboutBoxDialog;
extern const DLGRES ModelBoxDialog;
extern const DLGRES ExportBoxDialog;
extern const DLGRES RangesBoxDialog;
extern const DLGRES StudyBoxDialog;
extern const DLGRES WellBoxDialog;
extern const ICONRES* const IconTable[];
extern const int IconTableCount;

// The null tests come first because strcasecmp may not be given a null pointer. Two null names do
// not match either.
static bool SameName(LPCSTR a, LPCSTR b) { return a && b && strcasecmp(a, b) == 0; }

// A linear search suffices for correctness: strings.cpp refuses to compile two strings with one
// number, so the first match is the only one.
LPCSTR FindStringResource(UINT id)
{
    for (int i = 0; i < StringTableCount; i++)
        if (StringTable[i].id == id) return StringTable[i].text;
    return nullptr;
}

const MENURES* FindMenuResource(LPCSTR name)
{
    return SameName(name, QuorValeMenu.name) ? &QuorValeMenu : nullptr;
}

const ACCELTABLERES* FindAcceleratorResource(LPCSTR name)
{
    return SameName(name, QuorValeAccelerators.name) ? &QuorValeAccelerators : nullptr;
}

const DLGRES* FindDialogResource(LPCSTR name)
{
    // A new dialog needs both an extern declaration above and an entry in one of these two lists;
    // with the declaration alone the program still builds, but the dialog is not found.
    static const DLGRES* const dialogs[] = {&EditBoxDialog,  &GraphBoxDialog, &AbortBoxDialog,
                                            &AboutBoxDialog, &ModelBoxDialog, &ExportBoxDialog};
    for (const DLGRES* d : dialogs)
        if (SameName(name, d->name)) return d;
    // The site studies' dialogs.
    static const DLGRES* const studyDialogs[] = {&RangesBoxDialog, &StudyBoxDialog, &WellBoxDialog};
    // Reached only when the first list has no match, so a name in both lists would give the dialog
    // of the first.
    for (const DLGRES* d : studyDialogs)
        if (SameName(name, d->name)) return d;
    return nullptr;
}

const ICONRES* FindIconResource(LPCSTR name)
{
    // The count comes from the file that defines the table, since the bound of IconTable is not
    // known here.
    for (int i = 0; i < IconTableCount; i++)
        if (SameName(name, IconTable[i]->name)) return IconTable[i];
    return nullptr;
}
