// The viewer's window: a read-only text with a Close button; Esc closes it as
// Close does.
#pragma once

#include <QString>
#include <QWidget>

// A new top-level window showing `text` under `title`, not yet shown.  It is
// closed (not deleted) by Close or Esc.
QWidget* NewHelpWindow(const QString& title, const QString& text);
