#pragma once

#include "Common/Image/Take.h"
#include "Platform/Variant.h"

#include <optional>
#include <string>

#ifdef WyImaging_EXPORTS
#define WYIMAGING_API __declspec(dllexport)
#else
#define WYIMAGING_API __declspec(dllimport)
#endif

namespace omvi
{

/// One acquired image with the texts that travel with it. Its rows have no padding and are in the order in which they
/// were given: bottom row first when they come from a take.
class WYIMAGING_API CWyImage
{
public:
    /// An empty image of an unknown take type, dated now.
    CWyImage();
    /// A black image with the grey palette.
    CWyImage(DWORD width, DWORD height, WORD bitCount);
    CWyImage(const CWyImage& other);
    virtual ~CWyImage();

    /// Leaves this image empty when memory runs out.
    CWyImage& operator=(const CWyImage& other);

    /// Compares size, depth and pixels only.
    bool operator==(const CWyImage& other) const;

    /// Empties all but the date.
    void Clear();

    /// Takes a copy of what a record holds. What the record does not give, `SW` included, stays as it is.
    HRESULT ConvertFromTake(const tagTAKE* take);

    /// Ramps of grey, or of colour for 24 bits.
    HRESULT CreateTestImage(DWORD width, DWORD height, WORD bitCount);

    // Size and depth. After changing them, call `CreatePixelMap`.

    DWORD GetWidth() const { return m_shape.width; }
    DWORD GetHeight() const { return m_shape.height; }
    WORD GetBitCount() const { return m_shape.bitCount; }
    void SetWidth(DWORD width) { m_shape.width = width; }
    void SetHeight(DWORD height) { m_shape.height = height; }
    /// Takes 8, 16, 24 or 32. Any other value than the present one discards the pixels.
    void SetBitCount(WORD bitCount);

    // Pixels

    HRESULT CreatePixelMap();
    void ClearPixelMap() { m_pixels.reset(); }
    bool IsValidPixelMap() const { return m_pixels.has_value(); }
    DWORD GetPixelMapSizeBytes() const { return static_cast<DWORD>(m_shape.PixelBytes()); }
    BYTE* GetPixelMap() { return m_pixels ? m_pixels->data() : nullptr; }
    HRESULT GetPixelMap(BYTE* buffer, DWORD size) const;
    /// As an array of bytes.
    HRESULT GetPixelMap(_variant_t& out) const;
    HRESULT SetPixelMap(const BYTE* source, DWORD size);
    /// 0 unless the image has 8 or 16 bits and such a pixel.
    DWORD GetPixelMapValue(DWORD index) const;
    /// Empty unless there is a pixel map that covers the present size.
    ByteView Pixels() const;

    // Palette: 256 entries for 8 bits, 65536 for 16 bits, else none.

    HRESULT CreateGreyPalette();
    void ClearPalette() { m_palette = std::vector<RGBQUAD>{}; }
    bool IsValidPalette() const { return !m_palette.empty(); }
    DWORD GetPaletteEntries() const { return static_cast<DWORD>(uint64_t{1} << std::min<WORD>(GetBitCount(), 32)); }
    DWORD GetPaletteSizeBytes() const { return GetPaletteEntries() * sizeof(RGBQUAD); }
    HRESULT GetPalette(BYTE* buffer, DWORD size) const;
    /// As an array of bytes.
    HRESULT GetPalette(_variant_t& out) const;
    /// Leaves `out` alone for a black entry.
    HRESULT GetPaletteEntry(DWORD index, RGBQUAD* out) const;

    // Resolution, and the local time of the acquisition

    int GetXPelsPerMeter() const { return m_xPelsPerMeter; }
    int GetYPelsPerMeter() const { return m_yPelsPerMeter; }
    const SYSTEMTIME& GetDt() const { return m_acquired; }
    void SetXPelsPerMeter(int resolution) { m_xPelsPerMeter = resolution; }
    void SetYPelsPerMeter(int resolution) { m_yPelsPerMeter = resolution; }
    void SetDt(const SYSTEMTIME& time) { m_acquired = time; }

    // Texts

    const std::string& GetTitle() const { return m_texts.title; }
    const std::string& GetComment() const { return m_texts.comment; }
    const std::string& GetMake() const { return m_texts.make; }
    const std::string& GetHW() const { return m_texts.hardware; }
    const std::string& GetSW() const { return m_texts.software; }
    void SetTitle(std::string_view text) { m_texts.title = text; }
    void SetComment(std::string_view text) { m_texts.comment = text; }
    void SetMake(std::string_view text) { m_texts.make = text; }
    void SetHW(std::string_view text) { m_texts.hardware = text; }
    /// Makes the software mark. Does nothing for a name of more than 8 or a version of more than 4 characters.
    void SetSW(const std::string& name, const std::string& version);

    // Take type: two characters of region and two of kind. The setters ignore a text that is too short.

    const std::string& GetRegio() const { return m_texts.regio; }
    const std::string& GetType() const { return m_texts.type; }
    std::string GetClassicTakeType() const;
    void SetRegio(std::string_view text);
    void SetType(std::string_view text);
    void SetClassicTakeType(const char* code);

    // Take strings: entries of the form "key,value ". A missing key has the empty value.

    const std::string& GetXRayParam() const { return m_texts.xRayParam; }
    const std::string& GetAutoCorr() const { return m_texts.autoCorr; }
    void SetXRayParam(std::string_view text) { m_texts.xRayParam = text; }
    void SetAutoCorr(std::string_view text) { m_texts.autoCorr = text; }
    std::string GetXRayParamValue(const char* key) const;
    std::string GetAutoCorrValue(const char* key) const;
    /// The corrections that the preprocessing made, as "0x" and four digits.
    std::string GetAutoCorrCtlFlag() const { return GetAutoCorrValue("X"); }
    bool WarnLowDose() const { return GetXRayParamValue("WL") == "1"; }
    bool WarnHighDose() const { return GetXRayParamValue("WH") == "1"; }

    // The four texts that a file carries in its EXTENSION text

    const std::string& GetPostProc() const { return m_texts.postProc; }
    const std::string& GetDoseValues() const { return m_texts.doseValues; }
    const std::string& GetDevPIData() const { return m_texts.devPIData; }
    const std::string& GetTypeVerbose() const { return m_texts.typeVerbose; }
    void SetPostProc(std::string_view text) { m_texts.postProc = text; }
    void SetDoseValues(std::string_view text) { m_texts.doseValues = text; }
    void SetDevPIData(std::string_view text) { m_texts.devPIData = text; }
    void SetTypeVerbose(std::string_view text) { m_texts.typeVerbose = text; }
    /// Empty when MSXML is not available.
    std::string GetExtension() const;
    /// Ignores a text that is not well formed.
    void SetExtension(const char* text);

protected:
    static std::string GetValueFromTakeString(const char* takeString, const char* key);

private:
    struct Shape
    {
        DWORD width = 0;
        DWORD height = 0;
        WORD bitCount = 0;

        /// Far beyond any memory when it does not fit.
        uint64_t PixelBytes() const { return std::min<uint64_t>(uint64_t{width} * height, MAXDWORD) * (bitCount / 8); }
        bool operator==(const Shape&) const = default;
    };

    struct Texts
    {
        std::string title, regio, type, comment, xRayParam, autoCorr, make, hardware, software;
        std::string postProc, doseValues, devPIData, typeVerbose;
    };

    HRESULT TakePixels(const tagTAKE& take);
    void TakeTexts(const tagTAKE& take);

    Shape m_shape;
    std::optional<std::vector<BYTE>> m_pixels;
    std::vector<RGBQUAD> m_palette;
    int m_xPelsPerMeter = 0;
    int m_yPelsPerMeter = 0;
    SYSTEMTIME m_acquired{};
    Texts m_texts;
};

} // namespace omvi
