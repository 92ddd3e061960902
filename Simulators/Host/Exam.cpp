#include "Simulators/Host/HostObject.h"

// The open exam with its patient, its windows and their images.

namespace omvi::host
{
namespace
{

class PatientObject : public HostObject
{
public:
    explicit PatientObject(SharedState& shared) : HostObject{shared, "Patient"} {}

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {2, "FirstName", &PatientObject::GetText<&Patient::firstName>},
            {3, "LastName", &PatientObject::GetText<&Patient::lastName>},
            {4, "DateOfBirth", &PatientObject::GetDateOfBirth},
            {5, "ExternalId", &PatientObject::GetText<&Patient::externalId>},
        };
        return kMembers;
    }

    template <std::string Patient::*field>
    std::string GetText() const
    {
        return State().patient.value().*field;
    }

    OleDate GetDateOfBirth() const { return OleDate::From(State().patient.value().dateOfBirth); }
};

class ImageObject : public HostObject
{
public:
    ImageObject(SharedState& shared, size_t window) : HostObject{shared, "Image"}, m_window{window} {}

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {5, "XPelsPerMeter", nullptr, &ImageObject::Set}, {6, "YPelsPerMeter", nullptr, &ImageObject::Set},
            {9, "Kind", nullptr, &ImageObject::Set},          {10, "Region", nullptr, &ImageObject::Set},
            {11, "Title", nullptr, &ImageObject::Set},        {12, "Date", nullptr, &ImageObject::Set},
            {13, "Make", nullptr, &ImageObject::Set},         {14, "Hardware", nullptr, &ImageObject::Set},
            {15, "Software", nullptr, &ImageObject::Set},     {17, "AutoCorr", nullptr, &ImageObject::Set},
            {18, "XRayParam", nullptr, &ImageObject::Set},    {40, "NamedText", nullptr, &ImageObject::SetNamed},
            {1000, "Pixels", &ImageObject::GetPixels},
        };
        return kMembers;
    }

    _variant_t CallMember(const DispatchMember& member, bool isPut, std::span<const VARIANT> arguments) override
    {
        m_calledMember = member.name;
        return HostObject::CallMember(member, isPut, arguments);
    }

    Image& Own() const { return State().windows.at(m_window).image.value(); }
    void Set(const std::string& value) { SetNamed(m_calledMember, value); }
    void SetNamed(const std::string& name, const std::string& value) { Own().properties[name] = value; }

    /// Not VANTIRO's: it lets another process see what arrived.
    ByteView GetPixels() const { return Own().pixels; }

    size_t m_window;
    std::string m_calledMember;
};

class WindowObject : public HostObject
{
public:
    WindowObject(SharedState& shared, size_t window) : HostObject{shared, "Window"}, m_window{window} {}

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {3, "Kind", &WindowObject::GetKind},
            {7, "Title", nullptr, &WindowObject::SetTitle},
            {8, "Image", &WindowObject::GetImage},
            {13, "GetRectangle", &WindowObject::GetRectangle},
            {14, "SetVisibleArea", &WindowObject::SetVisibleArea},
            {16, "SetZoom", &WindowObject::SetZoom},
            {19, "CreateImage", &WindowObject::CreateImage},
        };
        return kMembers;
    }

    ImageWindow& Own() const { return State().windows.at(m_window); }
    std::string GetKind() const { return Own().kind; }
    void SetTitle(const std::string& title) { Own().title = title; }
    Dispatch GetImage() const { return Own().image ? Make<ImageObject>(Shared(), m_window) : Dispatch{}; }
    Scode SetVisibleArea(long, long, long, long) { return {}; }

    void GetRectangle(long& left, long& top, long& width, long& height) const
    {
        const RECT& area = Own().area;
        std::tie(left, top, width, height) =
            std::tuple{area.left, area.top, area.right - area.left, area.bottom - area.top};
    }

    Scode SetZoom(long, long step, long)
    {
        Own().zoom = step;
        return {};
    }

    Scode CreateImage(long width, long height, short bitCount, long, long, const Bytes& pixels, const Bytes& palette,
                      Dispatch& image)
    {
        if (pixels.size() != size_t{1} * width * height * bitCount / 8 || palette.size() != sizeof(RGBQUAD) << bitCount)
            return {E_INVALIDARG};
        Own().image = Image{width, height, bitCount, pixels, palette};
        image = GetImage();
        return {};
    }

    size_t m_window;
};

class Exam : public HostObject
{
public:
    explicit Exam(SharedState& shared) : HostObject{shared, "Exam"} {}

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {3, "Patient", &Exam::GetPatient},
            {4, "ExtraHeight", &Exam::GetNumber<&HostState::extraHeight>},
            {8, "SelectedWindow", &Exam::GetSelectedWindow},
            {9, "BottomLimit", &Exam::GetNumber<&HostState::bottomLimit>},
            {10, "RightLimit", &Exam::GetNumber<&HostState::rightLimit>},
            {14, "CreateImageWindow", &Exam::CreateImageWindow},
            {16, "Refresh", &Exam::Refresh},
        };
        return kMembers;
    }

    template <long HostState::*field>
    long GetNumber() const
    {
        return State().*field;
    }

    Dispatch GetPatient() const { return State().patient ? Make<PatientObject>(Shared()) : Dispatch{}; }
    void Refresh() {}

    Dispatch GetSelectedWindow() const
    {
        return State().selectedWindow ? Make<WindowObject>(Shared(), *State().selectedWindow) : Dispatch{};
    }

    Scode CreateImageWindow(long left, long top, long width, long height, Dispatch& window)
    {
        State().windows.push_back({.area{left, top, left + width, top + height}});
        window = Make<WindowObject>(Shared(), State().windows.size() - 1);
        return {};
    }
};

} // namespace

Dispatch MakeExam(SharedState& shared)
{
    return Make<Exam>(shared);
}

} // namespace omvi::host
