// The screen the programs show on: whether there is a display at all, and
// keeping a top-level window within the part of the screen that windows may
// take (without panels and docks).  Shared by the interface's layer and the
// help viewer; it needs Qt's widgets alone.
#pragma once

class QWidget;

// A display to show windows on is named: QT_QPA_PLATFORM, DISPLAY or
// WAYLAND_DISPLAY is set and not empty.  Without one Qt cannot start a
// windowed program and aborts it.
bool DisplayNamed();

// Keeps a top-level window, frame included, within the available area of its
// screen: a window larger than the area is made as small as the area (as far
// as its minimum size allows), and the window is moved into the area; one
// that cannot shrink enough keeps its top left corner, with the caption, in
// the area.  The frame is the one the window system reports, or, before the
// window is first shown, a caption bar and a thin border.
void KeepOnScreen(QWidget* window);
