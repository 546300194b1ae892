// Resources of the program: strings copied within the caller's limit, icons
// drawn from their character pictures, the arrow and wait cursors (the wait
// cursor is Qt's override cursor), and the instance data of a running copy,
// which this platform never shares.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <cstring>
#include <map>

#include "platform/window_internal.h"

namespace {

// A handle holds its tag above bit 26 and a small number below: the first icon loaded is (0x14 <<
// 26) | 1 = 0x50000001, the arrow cursor 0x54000001. The tags must differ, or a cursor would pass
// for an icon in FindIcon.
constexpr uintptr_t kIconTag = 0x14;
constexpr uintptr_t kCursorTag = 0x15;

// Entries are only ever appended: a handle stores its icon's position plus one, so removing or
// reordering entries would make handles already given out name other icons.
std::vector<const ICONRES*>& Icons()
{
    static std::vector<const ICONRES*> icons;
    return icons;
}

// Undoes LoadIcon's encoding. Null, a cursor handle or a number past the end of the list gives
// nullptr.
const ICONRES* FindIcon(HICON icon)
{
    uintptr_t value = reinterpret_cast<uintptr_t>(icon);
    if ((value >> 26) != kIconTag) return nullptr;
    size_t index = value & 0xFFFF;
    if (index == 0 || index > Icons().size()) return nullptr;
    return Icons()[index - 1];
}

QRgb ColourOf(char c)
{
    switch (c) {
    case '#': return qRgba(0, 0, 0, 255);
    case '.': return qRgba(255, 255, 255, 255);
    case 'r': return qRgba(192, 0, 0, 255);
    case 'g': return qRgba(0, 128, 0, 255);
    case 'b': return qRgba(0, 0, 192, 255);
    case 'y': return qRgba(224, 192, 0, 255);
    case 'c': return qRgba(0, 160, 176, 255);
    case 'm': return qRgba(160, 0, 160, 255);
    }
    // A space, like any character not listed, is transparent.
    return qRgba(0, 0, 0, 0);
}

QImage Picture(const ICONRES& icon)
{
    int size = std::max(icon.size, 1);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < icon.size; ++y) {
        const char* row = icon.rows[y];
        // A null row or one shorter than the picture leaves the rest transparent; characters
        // beyond the width are ignored.
        for (int x = 0; row && x < size && row[x]; ++x) image.setPixel(x, y, ColourOf(row[x]));
    }
    return image;
}

HCURSOR CursorHandle(int which)
{
    return reinterpret_cast<HCURSOR>((kCursorTag << 26) | uintptr_t(which));
}

HCURSOR& CurrentCursor()
{
    static HCURSOR current = CursorHandle(1);
    return current;
}

}  // namespace

// Returns the characters copied, without the terminator: "Hello" with maxCount 4 gives "Hel" and
// 3.
int LoadString(HINSTANCE, UINT id, LPSTR buffer, int maxCount)
{
    if (!buffer || maxCount <= 0) return 0;
    LPCSTR text = FindStringResource(id);
    if (!text) {
        buffer[0] = '\0';
        return 0;
    }
    int count = std::min<int>(int(std::strlen(text)), maxCount - 1);
    std::memcpy(buffer, text, size_t(count));
    buffer[count] = '\0';
    return count;
}

HICON LoadIcon(HINSTANCE, LPCSTR name)
{
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    const ICONRES* res = FindIconResource(name);
    if (!res) return nullptr;
    auto& icons = Icons();
    // An icon loaded before keeps its place, so loading it again returns the same handle.
    size_t index = 0;
    while (index < icons.size() && icons[index] != res) ++index;
    if (index == icons.size()) icons.push_back(res);
    return reinterpret_cast<HICON>((kIconTag << 26) | (index + 1));
}

// Scaled pictures are kept for the program's life, one for each icon and size; an unknown handle
// gives a null pixmap.
QPixmap IconPixmap(HICON icon, int size)
{
    static std::map<std::pair<const ICONRES*, int>, QPixmap> cache;
    const ICONRES* res = FindIcon(icon);
    if (!res) return QPixmap();
    auto key = std::make_pair(res, size);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QPixmap pixmap = QPixmap::fromImage(
        Picture(*res).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    cache[key] = pixmap;
    return pixmap;
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR name)
{
    // The pointers themselves are compared, not any text they lead to.
    if (name == IDC_ARROW) return CursorHandle(1);
    if (name == IDC_WAIT) return CursorHandle(2);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = CurrentCursor();
    bool waitNow = previous == CursorHandle(2);
    bool waitNext = cursor == CursorHandle(2);
    // Qt stacks override cursors, so one is pushed only on entering the wait state and popped only
    // on leaving it; setting the wait cursor twice still needs just one restore.
    if (waitNext && !waitNow) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (!waitNext && waitNow) QGuiApplication::restoreOverrideCursor();
    // Null counts as the arrow, so the handle returned next time is never null.
    CurrentCursor() = cursor ? cursor : CursorHandle(1);
    return previous;
}

// No second copy of the program shares this one's data on this platform.
int GetInstanceData(HINSTANCE, BYTE*, int) { return 0; }
