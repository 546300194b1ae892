// A table of records behind checked handles: a handle carries a slot number
// and the slot's generation, so a handle whose record was freed (or one that
// never came from the table) finds nothing instead of a reused slot.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

template <class T>
struct HandleTable {
    struct Slot {
        std::unique_ptr<T> record;
        uint32_t generation = 1;
    };
    std::vector<Slot> entries;
    uint32_t tag;  // distinguishes the tables' handles from one another
    size_t limit;  // at most this many live records
    size_t live = 0;

    HandleTable(uint32_t tableTag, size_t maxLive) : tag(tableTag), limit(maxLive) {}

    // 0 when the table is full.
    uintptr_t Add(std::unique_ptr<T> record)
    {
        if (live >= limit) return 0;
        size_t index = 0;
        while (index < entries.size() && entries[index].record) ++index;
        if (index == entries.size()) entries.emplace_back();
        entries[index].record = std::move(record);
        ++live;
        return Encode(index);
    }

    T* Find(uintptr_t handle) const
    {
        size_t index = 0;
        if (!Decode(handle, &index)) return nullptr;
        return entries[index].record.get();
    }

    bool Remove(uintptr_t handle)
    {
        size_t index = 0;
        if (!Decode(handle, &index) || !entries[index].record) return false;
        entries[index].record.reset();
        entries[index].generation = (entries[index].generation % 0x3FF) + 1;
        --live;
        return true;
    }

    template <class F>
    void ForEach(F f)
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].record) f(Encode(i), *entries[i].record);
    }

private:
    // tag in bits 26..31, generation in bits 16..25, slot + 1 in bits 0..15.
    uintptr_t Encode(size_t index) const
    {
        return (uintptr_t(tag) << 26) | (uintptr_t(entries[index].generation) << 16) | (index + 1);
    }
    bool Decode(uintptr_t handle, size_t* index) const
    {
        if ((handle >> 26) != tag) return false;
        size_t i = handle & 0xFFFF;
        if (i == 0 || i > entries.size()) return false;
        if (((handle >> 16) & 0x3FF) != entries[i - 1].generation) return false;
        *index = i - 1;
        return true;
    }
};
