// The viewer's window: a read-only text with a Close button; Esc closes it as
// Close does.
#pragma once

#include <QString>
#include <QWidget>

// A new top-level window showing `text` under `title`, not yet shown.  It is
// closed (not deleted) by Close or Esc.
QWidget* NewHelpWindow(const QString& title, const QString& text);
// Shows the window in the middle of the screen, kept within the screen's
// available area (shorter or narrower than it would be, where it must).
void ShowHelpWindow(QWidget* window);

// The file to show for a name: as named, then without regard to case in its
// folder (the current directory for a bare name); a bare or relative name
// then beside the viewer in programFolder (the build folder), then in the
// data folder of an installation, share/quorvale beside programFolder's
// bin folder.  "" when there is none.
QString FindHelpFile(const QString& named, const QString& programFolder);

// The text of the file at path, its CR LF line ends as plain line ends: read
// as UTF-8, or, when it is not, as an old 8-bit file's Windows-1252.  *ok
// tells whether the file could be read.
QString ReadHelpText(const QString& path, bool* ok);
