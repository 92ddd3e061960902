#pragma once

#include "Common/Host/HostNames.h"
#include "Platform/Dispatch.h"

// The objects of the running VANTIRO. It publishes no type library: these dispatch ids are the contract.

namespace omvi
{

/// The image in a window.
class CVantiroImageDriver : public Dispatch
{
public:
    using Dispatch::Dispatch;

    void SetXPelsPerMeter(long resolution) const { Put(5, resolution); }
    void SetYPelsPerMeter(long resolution) const { Put(6, resolution); }
    void SetKind(const std::string& kind) const { Put(9, kind); }
    void SetRegion(const std::string& region) const { Put(10, region); }
    void SetTitle(const std::string& title) const { Put(11, title); }
    void SetDate(OleDate date) const { Put(12, date); }
    void SetMake(const std::string& text) const { Put(13, text); }
    void SetHardware(const std::string& text) const { Put(14, text); }
    void SetSoftware(const std::string& text) const { Put(15, text); }
    void SetAutoCorr(const std::string& text) const { Put(17, text); }
    void SetXRayParam(const std::string& text) const { Put(18, text); }
    void SetNamedText(const std::string& name, const std::string& text) const { Put(40, name, text); }
};

/// An image window of an exam.
class HostImageWindow : public Dispatch
{
public:
    using Dispatch::Dispatch;

    std::string GetKind() const { return Get<std::string>(3); }
    void SetTitle(const std::string& title) const { Put(7, title); }
    /// None while the window is empty.
    CVantiroImageDriver GetImage() const { return Get<CVantiroImageDriver>(8); }
    RECT GetRectangle() const;
    void SetVisibleArea(long width, long height) const { Call(14, 0, 0, width, height); }
    void SetZoom(long step) const { Call(16, 1, step, 1); }

    SCODE CreateImage(long width, long height, short bitCount, _variant_t& pixels, _variant_t& palette,
                      CVantiroImageDriver& image) const
    {
        return Call<SCODE>(19, width, height, bitCount, 0, 0, ByRef{pixels}, ByRef{palette}, ByRef{image});
    }
};

class HostPatient : public Dispatch
{
public:
    using Dispatch::Dispatch;

    std::string GetFirstName() const { return Get<std::string>(2); }
    std::string GetLastName() const { return Get<std::string>(3); }
    OleDate GetDateOfBirth() const { return Get<OleDate>(4); }
    std::string GetExternalId() const { return Get<std::string>(5); }
};

class HostExam : public Dispatch
{
public:
    using Dispatch::Dispatch;

    HostPatient GetPatient() const { return Get<HostPatient>(3); }
    /// What a window needs below its image.
    long GetExtraHeight() const { return Get<long>(4); }
    HostImageWindow GetSelectedWindow() const { return Get<HostImageWindow>(8); }
    long GetBottomLimit() const { return Get<long>(9); }
    long GetRightLimit() const { return Get<long>(10); }

    SCODE CreateImageWindow(const RECT& area, HostImageWindow& window) const
    {
        return Call<SCODE>(14, area.left, area.top, area.right - area.left, area.bottom - area.top, ByRef{window});
    }

    /// To be called once after an image is placed.
    void Refresh() const { Call(16); }
};

class CVantiroAppDriver : public Dispatch
{
public:
    using Dispatch::Dispatch;

    static constexpr long kImagesCreated = 1130;
    static constexpr long kNoImages = 1132;

    /// None without an open exam.
    HostExam GetExam() const { return Get<HostExam>(1); }
    /// "major.minor"
    std::string GetVersion() const { return Get<std::string>(6); }
    void SetStatusText(const std::string& text) const { Put(10, text); }
    SCODE CreateExam(HostExam& exam) const { return Call<SCODE>(20, ByRef{exam}); }

    /// The outcome of a standard take: (kImagesCreated, 0, 1, first window) or (kNoImages, 0, 0, none).
    SCODE NotifyImages(long code, long first, long second, const Dispatch& window) const
    {
        return Call<SCODE>(23, code, first, second, window);
    }

    SCODE CloseProgram(const std::string& friendlyName) const { return Call<SCODE>(25, friendlyName); }
};

/// None when VANTIRO does not run. It is never started from here.
CVantiroAppDriver FindRunningVantiro();

/// The open exam, or a new one if that is wanted; none when there is none to be had.
HostExam GetVantiroExam(bool createIfMissing);

} // namespace omvi
