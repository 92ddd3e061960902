#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace omvi::prepro
{

/// Right and bottom are exclusive.
struct Rect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }

    bool operator==(const Rect&) const = default;
};

/// A rectangle of pixels in memory that it does not own.
template <class Pixel>
struct CImageView
{
    Pixel* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pitch = width; ///< pixels from one row to the next

    std::span<Pixel> Row(size_t y) const { return {pixels + y * pitch, width}; }
    Pixel& At(size_t x, size_t y) const { return pixels[y * pitch + x]; }
    size_t PixelCount() const { return size_t{width} * height; }

    /// The part must lie inside the view.
    CImageView SubView(uint32_t left, uint32_t top, uint32_t partWidth, uint32_t partHeight) const
    {
        return {&At(left, top), partWidth, partHeight, pitch};
    }

    CImageView SubView(Rect part) const
    {
        return SubView(static_cast<uint32_t>(part.left), static_cast<uint32_t>(part.top),
                       static_cast<uint32_t>(part.right - part.left), static_cast<uint32_t>(part.bottom - part.top));
    }

    /// What is left inside a border; empty when that is nothing.
    CImageView Inner(uint32_t border) const
    {
        if (width <= 2 * border || height <= 2 * border)
            return {};
        return SubView(border, border, width - 2 * border, height - 2 * border);
    }

    template <class Visit>
    void ForEachPixel(Visit visit) const
    {
        for (uint32_t y = 0; y < height; ++y)
            for (Pixel& pixel : Row(y))
                visit(pixel);
    }
};

/// The working image of all corrections.
using Image16 = CImageView<uint16_t>;

/// Working memory that is kept from take to take, since fresh pages cost more than most steps that fill them.
template <class Pixel>
class CImageBuffer
{
public:
    /// A view of that size, with undefined pixels. It replaces the views given before.
    CImageView<Pixel> Resize(uint32_t width, uint32_t height)
    {
        const size_t count = size_t{width} * height;
        if (count > m_capacity)
        {
            m_pixels = std::make_unique_for_overwrite<Pixel[]>(count);
            m_capacity = count;
        }
        return {m_pixels.get(), width, height};
    }

private:
    std::unique_ptr<Pixel[]> m_pixels;
    size_t m_capacity = 0;
};

} // namespace omvi::prepro
