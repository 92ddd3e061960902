#include "WyImaging.h"

#include "Common/Host/Vantiro.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

constexpr int kLargestReduction = 10;

/// The exam's selected window if it waits for an image of this kind.
HostImageWindow WaitingWindow(const HostExam& exam, const CWyImage& image)
{
    const HostImageWindow window = exam.GetSelectedWindow();
    const bool waits = window && EqualsIgnoreCase(window.GetKind(), image.GetType()) && !window.GetImage();
    return waits ? window : HostImageWindow{};
}

RECT NaturalArea(const HostExam& exam, long width, long height)
{
    return {0, 0, std::min(width, exam.GetRightLimit()), std::min(height, exam.GetBottomLimit())};
}

HRESULT PutPixels(const HostImageWindow& window, const CWyImage& image, CVantiroImageDriver& object)
{
    _variant_t pixels;
    _variant_t palette;
    HRESULT result = image.GetPixelMap(pixels);
    if (SUCCEEDED(result))
        result = image.GetPalette(palette);
    if (SUCCEEDED(result))
        result = window.CreateImage(image.GetWidth(), image.GetHeight(), image.GetBitCount(), pixels, palette, object);
    return SUCCEEDED(result) && !object ? E_FAIL : result;
}

void Describe(const CVantiroImageDriver& object, const CWyImage& image)
{
    object.SetTitle(image.GetTitle());
    object.SetMake(image.GetMake());
    object.SetSoftware(image.GetSW());
    object.SetHardware(image.GetHW());
    object.SetDate(OleDate::Now());
    object.SetRegion(image.GetRegio());
    object.SetKind(image.GetType());
    object.SetAutoCorr(image.GetAutoCorr());
    object.SetXRayParam(image.GetXRayParam());
    object.SetXPelsPerMeter(image.GetXPelsPerMeter());
    object.SetYPelsPerMeter(image.GetYPelsPerMeter());

    const std::pair<const char*, const std::string&> namedTexts[] = {
        {"WyPostProcessing", image.GetPostProc()},
        {"WyDoseValues", image.GetDoseValues()},
        {"WyDevicePluginData", image.GetDevPIData()},
        {"WyTypeVerbose", image.GetTypeVerbose()},
    };
    for (const auto& [name, text] : namedTexts)
        if (!text.empty())
            object.SetNamedText(name, text);
}

void GiveReference(Dispatch object, IDispatch** receiver)
{
    if (receiver)
        *receiver = object.Release();
}

} // namespace

HRESULT CWyImagePM::CreateImage(const CWyImage& image, BOOL reuseWindow, IDispatch* givenExam, IDispatch** windowOut,
                                IDispatch** imageOut, long left, long top, long width, long height)
{
    const long imageWidth = image.GetWidth();
    const long imageHeight = image.GetHeight();
    if (imageWidth % 4 != 0 || imageHeight % 4 != 0)
        return E_INVALIDARG;
    const HostExam exam = givenExam ? HostExam{givenExam} : GetVantiroExam(true);
    if (!exam)
        return E_INVALIDARG;

    HostImageWindow window = reuseWindow ? WaitingWindow(exam, image) : HostImageWindow{};
    const long extraHeight = exam.GetExtraHeight();
    RECT area{left, top, left + width, top + height};
    if (window)
        area = window.GetRectangle();
    else
    {
        if (std::max({left, top, width, height}) <= 0)
            area = NaturalArea(exam, imageWidth, imageHeight + extraHeight);
        if (const SCODE status = exam.CreateImageWindow(area, window); FAILED(status) || !window)
            return FAILED(status) ? status : E_FAIL;
    }
    GiveReference(window, windowOut);

    CVantiroImageDriver object;
    if (const HRESULT result = PutPixels(window, image, object); FAILED(result))
        return result;
    window.SetTitle(image.GetTitle());
    window.SetVisibleArea(imageWidth, imageHeight);
    window.SetZoom(GetAutoZoom(&area, imageWidth, imageHeight, extraHeight));
    Describe(object, image);
    GiveReference(object, imageOut);
    exam.Refresh();
    return S_OK;
}

int CWyImagePM::GetAutoZoom(RECT* area, long width, long height, long extraHeight)
{
    int zoom = 1;
    while (zoom < kLargestReduction &&
           (width / zoom > area->right - area->left || extraHeight + height / zoom > area->bottom - area->top))
        ++zoom;
    area->right = area->left + width / zoom;
    area->bottom = area->top + extraHeight + height / zoom;
    return zoom;
}

} // namespace omvi
