// The clipboard: open and close it, empty it, and put a bitmap on it as an
// image that other programs can read (Qt offers it as image/png and others),
// beside data of registered formats known by their MIME type.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <strings.h>

#include "platform/figures.h"
#include "platform/gdi_internal.h"

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;

struct ClipboardState {
    bool open = false;
    std::vector<std::string> formatNames;  // registered formats from 0xC000 on
    // What has been put on the clipboard since it was emptied.
    QImage image;
    std::vector<std::pair<QString, QByteArray>> data;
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
        for (int x = 0; x < bitmap.image.width(); ++x)
            mono.setPixel(x, y, row[x] == 0xFFFFFFFFu ? 1 : 0);
    }
    return mono;
}

}  // namespace

BOOL OpenClipboard(HWND)
{
    if (State().open || Seam().clipboardHeld || !SystemClipboard()) return FALSE;
    State().open = true;
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!State().open) return FALSE;
    State().image = QImage();
    State().data.clear();
    SystemClipboard()->clear();
    return TRUE;
}

namespace {

// Every format put there since the clipboard was emptied, as one offer.
void Publish()
{
    const ClipboardState& s = State();
    if (s.data.empty()) {
        SystemClipboard()->setImage(s.image);
        return;
    }
    auto* mime = new QMimeData;
    if (!s.image.isNull()) mime->setImageData(s.image);
    for (const auto& [type, bytes] : s.data) mime->setData(type, bytes);
    SystemClipboard()->setMimeData(mime);
}

HANDLE SetBitmap(HANDLE data)
{
    HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(data);
    GdiObject* bitmap = GdiLookup(handle);
    if (!bitmap || bitmap->kind != GdiKind::Bitmap || bitmap->stock || bitmap->orphan) return nullptr;
    State().image =
        bitmap->mono ? MonoPicture(*bitmap) : bitmap->image.convertToFormat(QImage::Format_RGB32);
    Publish();
    // The clipboard owns the bitmap now; its pixels live on in the clipboard.
    GdiReleaseClipboardBitmap(handle);
    return data;
}

HANDLE SetRegistered(UINT format, HANDLE data)
{
    size_t index = format - kFirstRegisteredFormat;
    const void* bytes = GlobalLock(data);
    if (!bytes) return nullptr;
    DWORD size = GlobalSize(data);
    QString type = QString::fromLatin1(State().formatNames[index].c_str());
    State().data.emplace_back(type, QByteArray(static_cast<const char*>(bytes), qsizetype(size)));
    GlobalUnlock(data);
    Publish();
    GlobalFree(data);
    return data;
}

}  // namespace

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    if (!State().open) return nullptr;
    if (format == CF_BITMAP) return SetBitmap(data);
    if (format >= kFirstRegisteredFormat &&
        format - kFirstRegisteredFormat < State().formatNames.size())
        return SetRegistered(format, data);
    return nullptr;
}

UINT RegisterClipboardFormat(LPCSTR name)
{
    if (!name || !*name) return 0;
    auto& names = State().formatNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (strcasecmp(names[i].c_str(), name) == 0) return UINT(kFirstRegisteredFormat + i);
    if (names.size() >= 0x3FFF) return 0;
    names.push_back(name);
    return UINT(kFirstRegisteredFormat + names.size() - 1);
}

BOOL CloseClipboard()
{
    if (!State().open) return FALSE;
    State().open = false;
    return TRUE;
}
