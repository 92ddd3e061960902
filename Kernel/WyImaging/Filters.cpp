#include "WyImaging.h"

#include <algorithm>

namespace omvi
{
namespace
{

std::span<uint16_t> WordsOf(CWyImage& image)
{
    return {reinterpret_cast<uint16_t*>(image.GetPixelMap()), image.Pixels().size() / 2};
}

HRESULT ChangeUnmasked(CWyImage& image, const auto& change)
{
    if (image.GetBitCount() != 16)
        return E_FAIL;
    for (uint16_t& pixel : WordsOf(image))
        if (pixel != 0)
            pixel = static_cast<uint16_t>(change(pixel));
    return S_OK;
}

} // namespace

HRESULT CWyImageFilters::OptimizeContrast(CWyImage& image)
{
    const std::span<const uint16_t> pixels = WordsOf(image);
    const uint16_t brightest = pixels.empty() ? 0 : std::ranges::max(pixels);
    return ChangeUnmasked(image, [brightest](uint16_t pixel) { return pixel * 65535.0 / brightest; });
}

HRESULT CWyImageFilters::Brightness(CWyImage& image, long delta)
{
    return ChangeUnmasked(image, [delta](int64_t pixel) { return std::clamp<int64_t>(pixel + delta, 0, UINT16_MAX); });
}

} // namespace omvi
