// Shared between the layer's own files only: how the window side (windows,
// queue, MDI, menus, dialogs) and the drawing side (device contexts, GDI
// objects, printing, clipboard) meet.  Never included outside platform/.
#pragma once

#include <QImage>

#include "platform/platform.h"

class QWidget;

// ---- provided by the window side

// The widget of a window, null for a handle that is not a live window.
QWidget* WindowWidget(HWND hwnd);
// The window's client area as an image (QImage::Format_ARGB32_Premultiplied),
// always sized to the client area and filled with the class background when
// (re)sized; the widget shows this image.  Null for a handle that is not a
// live window.
QImage* WindowBackingImage(HWND hwnd);
// Takes the window's pending update (the invalid rectangle and whether the
// background is to be erased) and marks it valid; 0 when nothing was invalid.
BOOL WindowTakeUpdate(HWND hwnd, RECT* rect, BOOL* erase);
// The backing image changed: show it.
void WindowBackingChanged(HWND hwnd);

// ---- provided by the drawing side

// A device context that draws into the given image (a window's backing image),
// in MM_TEXT with the window's own default pen, font and modes.
HDC CreateImageDC(HWND hwnd, QImage* image);
void DestroyImageDC(HDC hdc);
