#pragma once

#include "Platform/Bytes.h"
#include "Platform/Handle.h"

#include <algorithm>
#include <new>

namespace omvi
{

/// The whole of a global memory block as values of `T`, locked for as long as this lives. It is empty for a null or
/// dead handle. The block may be larger than was asked for when it was made.
template <class T = std::byte>
class LockedBlock : public std::span<T>
{
public:
    explicit LockedBlock(HGLOBAL block)
    {
        if (void* data = block ? GlobalLock(block) : nullptr)
        {
            m_lock.Reset(block);
            std::span<T>::operator=({static_cast<T*>(data), GlobalSize(block) / sizeof(T)});
        }
    }

private:
    static void Unlock(HGLOBAL block) { GlobalUnlock(block); }

    Owner<HGLOBAL, Unlock> m_lock;
};

OMVI_OWNER(GlobalHandle, HGLOBAL, GlobalFree);

/// Owns a block of global memory: the form in which images and texts cross library boundaries.
class GlobalBlock : public GlobalHandle
{
public:
    GlobalBlock() = default;

    /// A movable block of zeros. Throws `std::bad_alloc`.
    explicit GlobalBlock(size_t size) : GlobalHandle{GlobalAlloc(GHND, size)}
    {
        if (!*this)
            throw std::bad_alloc{};
    }

    static GlobalBlock Adopt(HGLOBAL handle)
    {
        GlobalBlock block;
        block.Reset(handle);
        return block;
    }

    static GlobalBlock CopyOf(ByteView bytes)
    {
        GlobalBlock block{bytes.size()};
        std::ranges::copy(bytes, block.Lock().data());
        return block;
    }

    /// The text with a closing NUL.
    static GlobalBlock OfText(std::string_view text)
    {
        GlobalBlock block{text.size() + 1};
        std::ranges::copy(text, block.Lock<char>().data());
        return block;
    }

    size_t Size() const { return *this ? GlobalSize(Get()) : 0; }

    template <class T = std::byte>
    LockedBlock<T> Lock() const
    {
        return LockedBlock<T>{Get()};
    }
};

} // namespace omvi
