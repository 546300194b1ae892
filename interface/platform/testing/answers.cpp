// The answers tests plant in the layer's seam in place of the system's (modal
// boxes, printer, memory, files, program folder, clipboard, drawing records),
// and what tests read back of the layer's state.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

#include "platform/gdi_internal.h"
#include "platform/internal.h"
#include "platform/seam.h"
#include "platform/testing/testing.h"

// ---------------------------------------------------------------- modal answers

void PlatformSetModalHandler(ModalHandler handler) { Seam().modalHandler = std::move(handler); }

// ---------------------------------------------------------------- drawing records

void PlatformRecordDrawing(const RecordingSetup* setup)
{
    // Null only lowers the flag: the last setup and the log both stay. Starting again does not
    // empty the log either, so a test that wants only new calls clears it with
    // PlatformClearDrawLog first.
    Seam().recordDrawing = setup != nullptr;
    // The setup is copied, so the caller's struct need not outlive this call.
    if (setup) Seam().recording = *setup;
}

// This is the live log, not a snapshot: PlatformClearDrawLog empties what the caller sees through
// the reference, so copy the vector to compare two steps.
const std::vector<DrawCall>& PlatformDrawLog() { return Seam().drawLog; }

void PlatformClearDrawLog() { Seam().drawLog.clear(); }

int PlatformLiveDeviceContexts() { return DcLiveCount(); }

int PlatformLiveGdiObjects() { return GdiLiveObjects(); }

// ---------------------------------------------------------------- devices

void PlatformSetTestPrinter(const std::string& pdfPath, bool canPrintBitmaps)
{
    // Raised for an empty path too, which keeps "no printer at all" apart from a test printer that
    // was never set.
    Seam().pdfPrinter = true;
    Seam().pdfPrinterPath = pdfPath;
    Seam().pdfPrinterPrintsBitmaps = canPrintBitmaps;
}

void PlatformFailNextPrintJob() { Seam().failNextPrintJob = true; }

void PlatformSetDeviceEntryForTests(const char* entry)
{
    // The flag tells an empty entry from none: "" gives true with an empty text, null gives false
    // with an empty text.
    Seam().deviceEntryGiven = entry != nullptr;
    Seam().deviceEntry = entry ? entry : "";
}

// The new list replaces whatever is left of an earlier one.
void PlatformSetBandResultsForTests(const std::vector<int>& results) { Seam().bandResults = results; }

int PlatformPrintedPages() { return PrinterPagesSent(); }

void PlatformSetFreeMemoryForTests(DWORD bytes) { Seam().freeMemory = bytes; }

void PlatformFailNextGlobalAlloc() { Seam().failNextGlobalAlloc = true; }

int PlatformLiveGlobalBlocks() { return GlobalLiveBlocks(); }

// ---------------------------------------------------------------- files and programs

void PlatformLimitFileWritesForTests(long maxBytes) { Seam().writeLimit = maxBytes; }

void PlatformRefuseUnnamedFilesForTests(bool refuse) { Seam().noUnnamedFiles = refuse; }

void PlatformFailNextRenameForTests() { Seam().failNextRename = true; }

void PlatformFailNextCloseForTests() { Seam().failNextClose = true; }

void PlatformWatchReplacementsForTests(std::function<void(const std::string& name)> look)
{
    Seam().beforeRename = std::move(look);
}

void PlatformSetProgramFolderForTests(const std::string& folder) { Seam().programFolder = folder; }

void PlatformHoldClipboardForTests(bool held) { Seam().clipboardHeld = held; }

void PlatformCountBeepsForTests(bool on)
{
    Seam().countBeeps = on;
    // The count is cleared when counting is turned off as well, so read PlatformBeepsForTests
    // before that.
    Seam().beeps = 0;
}

int PlatformBeepsForTests() { return Seam().beeps; }

// ---------------------------------------------------------------- pixels

namespace {

// Shared end of the three pixel readers. On false the outputs are left as they were.
bool ImagePixels(const QImage* image, int* width, int* height, std::vector<uint32_t>* argb)
{
    if (!image || !width || !height || !argb) return false;
    // Whatever the source's format, each pixel becomes one 32-bit 0xAARRGGBB value, which the row
    // cast below relies on.
    QImage plain = image->convertToFormat(QImage::Format_ARGB32);
    *width = plain.width();
    *height = plain.height();
    // Widened before multiplying, so the product is not computed in int.
    argb->resize(size_t(plain.width()) * plain.height());
    for (int y = 0; y < plain.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(plain.constScanLine(y));
        // Rows are packed without gaps: at width 100, pixel (5, 2) lands at index 205.
        std::copy(row, row + plain.width(), argb->begin() + ptrdiff_t(y) * plain.width());
    }
    return true;
}

}  // namespace

bool PlatformWindowPixels(HWND hwnd, int* width, int* height, std::vector<uint32_t>* argb)
{
    return ImagePixels(WindowBackingImage(hwnd), width, height, argb);
}

bool PlatformWindowPicture(HWND hwnd, int* width, int* height, double* ratio,
                           std::vector<uint32_t>* argb)
{
    QWidget* widget = WindowWidget(hwnd);
    if (!widget) return false;
    // The grabbed picture is sized in device pixels: at ratio 2 a 300 by 200 widget gives 600 by
    // 400.
    QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    *ratio = picture.devicePixelRatio();
    return ImagePixels(&picture, width, height, argb);
}

bool PlatformBitmapPixels(HBITMAP bitmap, int* width, int* height, std::vector<uint32_t>* argb)
{
    GdiObject* o = GdiLookup(reinterpret_cast<HGDIOBJ>(bitmap));
    // Other GDI objects, such as a pen or font, are refused here.
    if (!o || o->kind != GdiKind::Bitmap) return false;
    return ImagePixels(&o->image, width, height, argb);
}

void PlatformScreenSize(int* horzRes, int* vertRes, int* horzSize, int* vertSize)
{
    ScreenCaps(horzRes, vertRes, horzSize, vertSize);
}

std::string PlatformMatchPathForTests(const std::string& native) { return MatchPath(native); }
