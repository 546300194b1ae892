// Global memory: blocks behind checked handles with a lock count, and the
// free memory figure from the system's available memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/handle_table.h"
#include "platform/platform.h"
#include "platform/seam.h"

namespace {

// Hands out C heap blocks through a handle table that owns them, so each call looks its handle up
// before touching memory. Locks are counted but do not move or pin anything: a block keeps its
// address until GlobalFree.
constexpr uint32_t kMemoryTag = 0x23;
constexpr DWORD kLargestBlock = 64u * 1024 * 1024;

struct Block {
    void* data = nullptr;
    DWORD size = 0;
    int locks = 0;
    ~Block() { std::free(data); }
};

struct MemoryState {
    HandleTable<Block> blocks{kMemoryTag, 8192};
};

MemoryState& State()
{
    static MemoryState state;
    return state;
}

Block* Find(HGLOBAL mem) { return State().blocks.Find(reinterpret_cast<uintptr_t>(mem)); }

// MemAvailable of /proc/meminfo in bytes, 0 when it cannot be read.
uint64_t AvailableBytes()
{
    FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return 0;
    char line[256];
    uint64_t kib = 0;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long value = 0;
        if (std::sscanf(line, "MemAvailable: %llu kB", &value) == 1) {
            kib = value;
            break;
        }
    }
    std::fclose(f);
    return kib * 1024;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes)
{
    // The request to fail is used up by one call.
    if (Seam().failNextGlobalAlloc) {
        Seam().failNextGlobalAlloc = false;
        return nullptr;
    }
    if (bytes > kLargestBlock) return nullptr;
    auto block = std::make_unique<Block>();
    // An empty block still gets one byte, since malloc(0) may return null and look like a failure;
    // its recorded size stays 0.
    size_t size = bytes == 0 ? 1 : bytes;
    block->data = (flags & GMEM_ZEROINIT) ? std::calloc(size, 1) : std::malloc(size);
    if (!block->data) return nullptr;
    block->size = bytes;
    return reinterpret_cast<HGLOBAL>(State().blocks.Add(std::move(block)));
}

void* GlobalLock(HGLOBAL mem)
{
    Block* b = Find(mem);
    if (!b) return nullptr;
    ++b->locks;
    return b->data;
}

BOOL GlobalUnlock(HGLOBAL mem)
{
    Block* b = Find(mem);
    if (!b || b->locks == 0) return FALSE;
    --b->locks;
    // After two locks the first unlock returns TRUE and the second FALSE; a further one also
    // returns FALSE.
    return b->locks > 0 ? TRUE : FALSE;
}

DWORD GlobalSize(HGLOBAL mem)
{
    Block* b = Find(mem);
    return b ? b->size : 0;
}

// Null means success; a failed removal gives the handle back. The lock count is not consulted.
HGLOBAL GlobalFree(HGLOBAL mem)
{
    return State().blocks.Remove(reinterpret_cast<uintptr_t>(mem)) ? nullptr : mem;
}

DWORD GlobalCompact(DWORD)
{
    if (Seam().freeMemory) return Seam().freeMemory;
    uint64_t bytes = AvailableBytes();
    // Limited to 32 bits: 8 GiB is reported as 0xFFFFFFFF instead of wrapping to 0.
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : DWORD(bytes);
}

int GlobalLiveBlocks() { return int(State().blocks.live); }
