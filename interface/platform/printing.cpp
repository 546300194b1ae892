// Printing: the "device" entry of the initialisation file made from the
// system's default printer, printer DCs over QPrinter, and the printing
// escapes.  A page is held back until ENDDOC sends the document (QPrinter
// cannot cancel a job once painting has begun), so ABORTDOC simply drops it.
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstring>
#include <memory>
#include <strings.h>

#include "platform/gdi_internal.h"
#include "platform/internal.h"
#include "platform/seam.h"

using PageOps = std::vector<std::function<void(QPainter&)>>;

// The recording behind one printer DC. Drawing collects in current as operations, EndPage moves it
// to pages, and EndDoc replays the pages through one QPainter. CreateDC hands the job to the
// DeviceContext as a plain pointer, and PrinterDestroy deletes it.
struct PrinterJob {
    std::unique_ptr<QPrinter> printer;
    bool canPrintBitmaps = true;
    bool started = false;
    bool inBand = false;  // NEXTBAND gave the page; the next one ends it
    std::vector<PageOps> pages;
    PageOps current;
    PRINTABORTPROC abortProc = nullptr;
};

namespace {

// Driver names of the device entry: the system's printers, and the PDF file of
// the seam.
constexpr const char* kSystemDriver = "QTPRINT";
constexpr const char* kSystemPort = "CUPS:";
constexpr const char* kPdfDriver = "QVPDF";
constexpr const char* kPdfPort = "FILE:";
constexpr const char* kPdfName = "QuorVale PDF";
// Stands for the default printer when its own name does not fit the entry.
constexpr const char* kDefaultAlias = "Default Printer";
constexpr size_t kEntryLimit = 64;
constexpr int kTestPrinterDpi = 300;

// One count shared by every printer DC: StartDoc and ABORTDOC set it to 0, and only a successful
// EndDoc stores the number of pages sent.
int& PrintedPages()
{
    static int pages = 0;
    return pages;
}

// A comma would split the entry's fields, so such a name is refused. With 7 characters of driver,
// 5 of port and 2 commas, a name of 49 characters gives 63 and passes; one of 50 reaches the limit
// of 64 and fails.
bool Fits(const QString& name)
{
    if (name.isEmpty() || name.contains(u',')) return false;
    for (QChar c : name)
        if (c.unicode() > 0xFF || c.unicode() < 0x20) return false;
    return size_t(name.size()) + std::strlen(kSystemDriver) + std::strlen(kSystemPort) + 2 <
           kEntryLimit;
}

// The "device" entry: device name, driver and port; empty for no printer.
std::string DeviceEntry()
{
    // An entry given by the seam wins even when it is empty, which stands for no printer.
    if (Seam().deviceEntryGiven) return Seam().deviceEntry;
    if (Seam().pdfPrinter) {
        if (Seam().pdfPrinterPath.empty()) return "";
        return std::string(kPdfName) + "," + kPdfDriver + "," + kPdfPort;
    }
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return "";
    QString name = info.printerName();
    std::string device = Fits(name) ? name.toUtf8().toStdString() : kDefaultAlias;
    return device + "," + kSystemDriver + "," + kSystemPort;
}

std::unique_ptr<QPrinter> PdfFilePrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(Seam().pdfPrinterPath));
    printer->setResolution(kTestPrinterDpi);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return printer;
}

std::unique_ptr<QPrinter> SystemPrinter(const char* device)
{
    // The alias written by DeviceEntry is resolved here, so it means whichever printer is the
    // default when the DC is created.
    QPrinterInfo info = strcasecmp(device, kDefaultAlias) == 0
                            ? QPrinterInfo::defaultPrinter()
                            : QPrinterInfo::printerInfo(QString::fromUtf8(device));
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

PrinterJob* JobOf(HDC hdc)
{
    DeviceContext* dc = DcLookup(hdc);
    return (dc && dc->kind == DcKind::Printer) ? dc->printer : nullptr;
}

// An empty recording becomes a blank page. The clear after the move matters because a moved-from
// vector has no guaranteed contents.
void EndPage(PrinterJob& job)
{
    job.pages.push_back(std::move(job.current));
    job.current.clear();
    job.inBand = false;
}

// The printer, its settings and the abort procedure stay, so the same DC can start another
// document.
void DropDocument(PrinterJob& job)
{
    job.pages.clear();
    job.current.clear();
    job.started = false;
    job.inBand = false;
}

int StartDoc(PrinterJob& job, int countIn, const void* inData)
{
    // The failure asked for by the seam is used up by one STARTDOC; the next one proceeds
    // normally.
    if (Seam().failNextPrintJob) {
        Seam().failNextPrintJob = false;
        return SP_ERROR;
    }
    if (job.started) return SP_ERROR;
    if (inData) {
        const char* name = static_cast<const char*>(inData);
        // A positive count bounds the search for the terminator; otherwise the name must be
        // NUL-terminated.
        size_t n = countIn > 0 ? strnlen(name, size_t(countIn)) : std::strlen(name);
        job.printer->setDocName(QString::fromUtf8(name, WholeCharacters(name, int(n))));
    }
    // PrinterRecord also records before STARTDOC, and this discards such drawing. It clears
    // started too, so the flag must be set afterwards.
    DropDocument(job);
    job.started = true;
    PrintedPages() = 0;
    return 1;
}

// The whole page is one band, so calls alternate: the first gives the full page, the second gives
// an empty rectangle and closes the page, the third opens the next page.
int NextBand(PrinterJob& job, void* outData)
{
    if (!job.started || !outData) return SP_ERROR;
    RECT* band = static_cast<RECT*>(outData);
    if (!job.inBand) {
        *band = RECT{0, 0, job.printer->width(), job.printer->height()};
        job.inBand = true;
    } else {
        *band = RECT{0, 0, 0, 0};
        EndPage(job);
    }
    // A queued seam result replaces only the return value; the band state and rectangle have
    // already advanced.
    std::vector<int>& results = Seam().bandResults;
    if (!results.empty()) {
        int result = results.front();
        results.erase(results.begin());
        return result;
    }
    return 1;
}

int EndDoc(PrinterJob& job)
{
    if (!job.started) return SP_ERROR;
    // Drawing not yet closed by NEWFRAME or NEXTBAND still gets its page, while an empty remainder
    // adds none.
    if (!job.current.empty()) EndPage(job);
    job.started = false;
    int sent = 0;
    // A document without pages never opens the painter, yet succeeds with a count of 0.
    if (!job.pages.empty()) {
        QPainter painter;
        if (!painter.begin(job.printer.get())) {
            DropDocument(job);
            return SP_ERROR;
        }
        for (const PageOps& page : job.pages) {
            // Beginning the painter already provides the first page, so three recorded pages need
            // two newPage calls.
            if (sent > 0) job.printer->newPage();
            for (const auto& op : page) op(painter);
            ++sent;
        }
        painter.end();
    }
    DropDocument(job);
    PrintedPages() = sent;
    return 1;
}

}  // namespace

// ---------------------------------------------------------------- the initialisation file

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    std::string value = defaultText ? defaultText : "";
    // Only the device key of the windows section is looked up; any other key, or an empty entry,
    // yields the default text.
    if (section && key && strcasecmp(section, "windows") == 0 && strcasecmp(key, "device") == 0) {
        std::string entry = DeviceEntry();
        if (!entry.empty()) value = entry;
    }
    // One byte is kept for the terminator, which the result does not count: a size of 8 returns at
    // most 7.
    size_t n = std::min(value.size(), size_t(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return int(n);
}

// ---------------------------------------------------------------- printer DCs

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void*)
{
    (void)port;
    if (!driver) return nullptr;
    DeviceContext dc;
    dc.pen = GetStockObject(BLACK_PEN);
    dc.brush = GetStockObject(WHITE_BRUSH);
    dc.font = GetStockObject(SYSTEM_FONT);
    if (strcasecmp(driver, "DISPLAY") == 0) {
        dc.kind = DcKind::Screen;
        return DcCreate(dc);
    }
    auto job = std::make_unique<PrinterJob>();
    if (strcasecmp(driver, kPdfDriver) == 0) {
        if (!Seam().pdfPrinter || Seam().pdfPrinterPath.empty() || !device ||
            strcasecmp(device, kPdfName) != 0)
            return nullptr;
        job->printer = PdfFilePrinter();
        job->canPrintBitmaps = Seam().pdfPrinterPrintsBitmaps;
    } else if (strcasecmp(driver, kSystemDriver) == 0 && device) {
        job->printer = SystemPrinter(device);
    }
    // The printer is still null here for an unknown driver, a missing device name or a printer
    // that was not found.
    if (!job->printer || !job->printer->isValid()) return nullptr;
    dc.kind = DcKind::Printer;
    dc.printer = job.get();
    HDC hdc = DcCreate(dc);
    // Ownership passes to the DC only once a handle exists; if DcCreate fails, the unique_ptr
    // frees the job.
    if (hdc) job.release();
    return hdc;
}

void PrinterDestroy(DeviceContext& dc)
{
    delete dc.printer;
    dc.printer = nullptr;
}

QPrinter* PrinterDevice(const DeviceContext& dc)
{
    return dc.printer ? dc.printer->printer.get() : nullptr;
}

// The operation runs only at ENDDOC, so whatever it captures must stay valid until then.
void PrinterRecord(DeviceContext& dc, std::function<void(QPainter&)> op)
{
    if (dc.printer) dc.printer->current.push_back(std::move(op));
}

int PrinterDeviceCaps(const DeviceContext& dc, int index)
{
    QPrinter* printer = PrinterDevice(dc);
    if (!printer) return 0;
    switch (index) {
    case HORZRES: return printer->width();
    case VERTRES: return printer->height();
    case HORZSIZE: return printer->widthMM();
    case VERTSIZE: return printer->heightMM();
    case BITSPIXEL: return 1;
    case PLANES: return 1;
    case RASTERCAPS: return dc.printer->canPrintBitmaps ? RC_BITMAP : 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return printer->resolution();
    default: return 0;
    }
}

// A handle that is not a printer DC gives SP_ERROR, whereas an escape not handled here gives 0.
int Escape(HDC hdc, int escape, int countIn, const void* inData, void* outData)
{
    PrinterJob* job = JobOf(hdc);
    if (!job) return SP_ERROR;
    switch (escape) {
    case SETABORTPROC:
        job->abortProc = reinterpret_cast<PRINTABORTPROC>(const_cast<void*>(inData));
        return 1;
    case STARTDOC: return StartDoc(*job, countIn, inData);
    case NEXTBAND: return NextBand(*job, outData);
    case NEWFRAME:
        if (!job->started) return SP_ERROR;
        // This also ends an open band, so the next NEXTBAND starts a new page instead of returning
        // the empty rectangle.
        EndPage(*job);
        return 1;
    case ENDDOC: return EndDoc(*job);
    case ABORTDOC:
        DropDocument(*job);
        PrintedPages() = 0;
        return 1;
    default: return 0;
    }
}

int PrinterPagesSent() { return PrintedPages(); }
