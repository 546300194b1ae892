// The clipboard: open and close it, empty it, and put a bitmap on it as an
// image that other programs can read (Qt offers it as image/png and others).
#include <QClipboard>
#include <QGuiApplication>

#include "platform/gdi_internal.h"

namespace {

struct ClipboardState {
    bool open = false;
    bool heldByOther = false;
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

QClipboard* SystemClipboard() { return qGuiApp ? QGuiApplication::clipboard() : nullptr; }

// A one-bit picture: index 0 black, 1 white.
QImage MonoPicture(const GdiObject& bitmap)
{
    QImage mono(bitmap.image.size(), QImage::Format_Mono);
    mono.setColorCount(2);
    mono.setColor(0, qRgb(0, 0, 0));
    mono.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < bitmap.image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(bitmap.image.constScanLine(y));
        for (int x = 0; x < bitmap.image.width(); ++x) mono.setPixel(x, y, row[x] == 0xFFFFFFFFu ? 1 : 0);
    }
    return mono;
}

}  // namespace

BOOL OpenClipboard(HWND)
{
    if (State().open || State().heldByOther || !SystemClipboard()) return FALSE;
    State().open = true;
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!State().open) return FALSE;
    SystemClipboard()->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    if (!State().open || format != CF_BITMAP) return nullptr;
    HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(data);
    GdiObject* bitmap = GdiLookup(handle);
    if (!bitmap || bitmap->kind != GdiKind::Bitmap || bitmap->stock || bitmap->orphan) return nullptr;
    QImage picture = bitmap->mono ? MonoPicture(*bitmap) : bitmap->image.convertToFormat(QImage::Format_RGB32);
    SystemClipboard()->setImage(picture);
    // The clipboard owns the bitmap now; its pixels live on in the clipboard.
    GdiReleaseClipboardBitmap(handle);
    return data;
}

BOOL CloseClipboard()
{
    if (!State().open) return FALSE;
    State().open = false;
    return TRUE;
}

void PlatformHoldClipboardForTests(bool held) { State().heldByOther = held; }
