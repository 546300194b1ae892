// Shapes of the resources the interface is built with: the string table, menus,
// accelerator tables, dialog templates (in dialog units) and icons.  The data
// stand in interface/resources/; the platform finds them by name or number
// through the lookup functions below, which interface/resources/ defines.
#pragma once

#include "platform/platform.h"

struct STRINGRES {
    UINT id;
    LPCSTR text;
};

// A menu is a flat list in which `level` gives the nesting: level 0 entries
// are the menu bar's popups, level 1 their items, level 2 items of a popup
// within a popup.  An entry with MF_POPUP opens a popup that holds the
// entries of the next level that follow it.  MF_SEPARATOR has no text.
// Flags may also carry MF_CHECKED and MF_GRAYED as initial states.
struct MENUITEMRES {
    int level;
    UINT flags;
    UINT id;
    LPCSTR text;  // '&' marks the mnemonic, '\t' separates the shortcut text
};
struct MENURES {
    LPCSTR name;
    const MENUITEMRES* items;
    int count;
};

struct ACCELRES {
    BYTE fVirt;  // 0 for a character entry, else FVIRTKEY with FSHIFT/FCONTROL/FALT
    WORD key;    // control code 1..26 for Ctrl+letter character entries, else a VK_ code
    WORD cmd;
};
struct ACCELTABLERES {
    LPCSTR name;
    const ACCELRES* entries;
    int count;
};

// Control classes of dialog templates.
#define DLGCLASS_STATIC "STATIC"
#define DLGCLASS_EDIT "EDIT"
#define DLGCLASS_BUTTON "BUTTON"
#define DLGCLASS_COMBOBOX "COMBOBOX"

struct DLGITEMRES {
    LPCSTR className;  // DLGCLASS_*
    LPCSTR text;       // the icon's name for SS_ICON
    int id;
    int x, y, cx, cy;  // dialog units; a drop-down list's cy counts its open list
    DWORD style;       // SS_*, ES_*, BS_*, CBS_* with WS_TABSTOP, WS_BORDER, WS_GROUP
};
struct DLGRES {
    LPCSTR name;
    LPCSTR caption;
    int x, y, cx, cy;  // dialog units
    DWORD style;       // WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE ...
    LPCSTR fontFace;   // "Helv"
    int pointSize;
    const DLGITEMRES* items;
    int count;
};

// An icon is a square picture of characters, one row per string: '#' black,
// '.' white, ' ' transparent, and the letters r g b y c m for colours.
struct ICONRES {
    LPCSTR name;
    const char* const* rows;
    int size;
};

// Lookups, defined in interface/resources/resource_index.cpp.  Names are
// compared without regard to case.  Each returns null when nothing matches.
LPCSTR FindStringResource(UINT id);
const MENURES* FindMenuResource(LPCSTR name);
const ACCELTABLERES* FindAcceleratorResource(LPCSTR name);
const DLGRES* FindDialogResource(LPCSTR name);
const ICONRES* FindIconResource(LPCSTR name);
