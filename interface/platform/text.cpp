// Character sets: the interface's text is UTF-8, which is also the old
// platform's ANSI set here, so OEM text needs no conversion.  A case change
// keeps every text's length in bytes.
#include <QChar>
#include <QList>
#include <QString>
#include <cstring>

#include "platform/code_page.h"
#include "platform/platform.h"

namespace {

// Changes the case of each character of the UTF-8 text in place where its
// other case takes as many bytes (U+0131 and the like keep theirs), so that
// the text's length never changes; bytes of no valid sequence stay.
LPSTR ChangeCase(LPSTR text, bool upper)
{
    if (!text) return text;
    int length = int(std::strlen(text));
    for (int i = 0; i < length;) {
        int n = Utf8Prefix(text + i, length - i, 1);
        if (n <= 0) break;
        if (!TextIsUtf8(text + i, n)) {
            i += n;
            continue;
        }
        QString one = QString::fromUtf8(text + i, n);
        char32_t code = one.toUcs4().value(0);
        char32_t other = upper ? QChar::toUpper(code) : QChar::toLower(code);
        QByteArray bytes = QString::fromUcs4(&other, 1).toUtf8();
        if (other != code && bytes.size() == n) std::memcpy(text + i, bytes.constData(), size_t(n));
        i += n;
    }
    return text;
}

}  // namespace

void OemToAnsi(LPCSTR oem, LPSTR ansi)
{
    if (!oem || !ansi || oem == ansi) return;
    std::memmove(ansi, oem, std::strlen(oem) + 1);
}

LPSTR AnsiUpper(LPSTR text) { return ChangeCase(text, true); }

LPSTR AnsiLower(LPSTR text) { return ChangeCase(text, false); }
