#include "hxlink.h"

#include "HxlinkApp.h"
#include "Platform/Boundary.h"

#include <array>

namespace omvi
{
namespace
{

using enum HxlinkErrorCode;

constexpr size_t kLongestDoctor = 12;

/// In the order of their numbers, from 1.
constexpr std::array<std::string_view, 4> kTypes{kIntraoralType, "XP", "XC", "XS"};

CHxlinkApp& App()
{
    static CHxlinkApp app;
    return app;
}

/// Gives the body's result, or TRUE when it has none. What it throws gives FALSE and becomes the last error.
template <class Body>
int RecordingFailure(const std::string& name, Body body)
{
    try
    {
        if constexpr (std::is_void_v<decltype(body())>)
            return body(), TRUE;
        else
            return body();
    }
    catch (const HxlinkFailure& failure)
    {
        App().lastError.Record(failure);
    }
    catch (const std::bad_alloc&)
    {
        App().lastError.Record({Memory, name + ": No memory"});
    }
    catch (const std::exception& error)
    {
        App().lastError.Record({System, name + ": " + error.what()});
    }
    return FALSE;
}

template <class Body>
int Export(const char* name, Body body) noexcept
{
    return ExportBoundary(FALSE, [&] {
        TraceBegin(name);
        const int result = RecordingFailure(name, body);
        TraceEnd(name, result);
        return result;
    });
}

std::string TextOf(const char* text)
{
    return text ? text : "";
}

void CopyOut(const std::string& text, char* buffer, int size, std::string_view failure)
{
    Require(std::cmp_greater(size, text.size()), Size, failure);
    Require(buffer, Parameter, failure);
    SetFieldText({buffer, text.size() + 1}, text);
}

BOOL GetXRayValue(const char* name, int XRayValues::*member, int* value)
{
    return Export(name, [&] {
        Require(value, Parameter, TextOf(name) + ": No buffer");
        Require(App().xRayValues.*member != XRayValues::kNone, NoValue, TextOf(name) + ": No value");
        *value = App().xRayValues.*member;
    });
}

BOOL RefuseXRayValue(const char* name, const char* failure)
{
    return Export(name, [&] { throw HxlinkFailure{NotImplemented, failure}; });
}

} // namespace

BOOL WINAPI HXLINK_CheckVersion(int requested, int* supported)
{
    const char* const name = __func__;
    if (supported)
        *supported = kHxlinkVersion;
    if (requested == kHxlinkVersion)
        return Export(name, [] {});

    // The one trace that ends without a result.
    ExportBoundary([&] {
        TraceBegin(name);
        App().lastError.Record({Version, name});
        TraceEnd(name);
    });
    return FALSE;
}

int WINAPI HXLINK_GetLastError()
{
    return Export(__func__, [] { return static_cast<int>(App().lastError.code); });
}

BOOL WINAPI HXLINK_Initialize(const char* client)
{
    return Export(__func__, [&] {
        Require(client && *client, Parameter, "Initialize: Client empty");
        return App().Initialize(client);
    });
}

BOOL WINAPI HXLINK_Uninitialize(const char* client)
{
    return Export(__func__, [&] {
        Require(client && *client, Parameter, "Uninitialize: Client empty");
        return App().Uninitialize(client);
    });
}

BOOL WINAPI HXLINK_Configure(HWND parent)
{
    return Export(__func__, [&] {
        Require(!App().IsInitialized() && IsWindow(parent), Parameter, "Configure: No parent or uninitialized");
        App().Configure(parent);
    });
}

BOOL WINAPI HXLINK_SetPath(const char* folder)
{
    return Export(__func__, [&] { App().SetHostFolder(TextOf(folder)); });
}

BOOL WINAPI HXLINK_GetPath(char* buffer, int size)
{
    return Export(__func__, [&] { CopyOut(App().HostFolder(), buffer, size, "HXLINK_GetPath"); });
}

BOOL WINAPI HXLINK_SetAssure8Bit(BOOL assure)
{
    return Export(__func__, [&] { App().assure8Bit = assure != FALSE; });
}

BOOL WINAPI HXLINK_GetAssure8Bit(int* assure)
{
    return Export(__func__, [&] {
        if (assure)
            *assure = App().assure8Bit;
        else
            App().lastError.code = Parameter;
        return assure != nullptr;
    });
}

BOOL WINAPI HXLINK_SetPatient(const char* name, const char* firstName, int year, int month, int day, const char* id)
{
    return Export(__func__, [&] {
        tagPATIENT& patient = App().patient;
        Require(TextOf(name).size() < sizeof patient.Name, Size, "HXLINK_SetPatient: Name too long");
        Require(TextOf(firstName).size() < sizeof patient.FirstName, Size, "HXLINK_SetPatient: 1st name too long");
        Require(TextOf(id).size() < sizeof patient.Id, Size, "HXLINK_SetPatient: ID too long");
        Require(App().IsInitialized(), Parameter, "HXLINK_SetPatient: Uninitialized");
        Require(App().IsBirthday(year, month, day), Parameter, "HXLINK_SetPatient: Birthday not ok");

        SetFieldText(patient.Name, TextOf(name));
        SetFieldText(patient.FirstName, TextOf(firstName));
        patient.BirthYear = static_cast<uint16_t>(year);
        patient.BirthMonth = static_cast<uint8_t>(month);
        patient.BirthDay = static_cast<uint8_t>(day);
        if (id)
            SetFieldText(patient.Id, id);
    });
}

BOOL WINAPI HXLINK_SetDoc(const char* name)
{
    return Export(__func__, [&] {
        Require(TextOf(name).size() <= kLongestDoctor, Size, "HXLINK_SetDoc: Name too long");
        App().doctor = TextOf(name);
    });
}

BOOL WINAPI HXLINK_GetDoc(char* buffer, int size)
{
    return Export(__func__, [&] { CopyOut(App().doctor, buffer, size, "HXLINK_GetDoc"); });
}

BOOL WINAPI HXLINK_SetRegio(const char* regio)
{
    return Export(__func__, [&] {
        const std::string text = regio && *regio ? regio : kNoTooth;
        Require(text == kNoTooth || IsToothNumber(text), Parameter,
                "HXLINK_SetRegio: Wrong tooth #, maybe US tooth scheme");
        App().takeType.regio = text;
    });
}

BOOL WINAPI HXLINK_GetRegio(char* buffer, int size)
{
    return Export(__func__, [&] { CopyOut(App().takeType.regio, buffer, size, "HXLINK_GetRegio: Buffer too small"); });
}

BOOL WINAPI HXLINK_SetType(int type)
{
    return Export(__func__, [&] {
        Require(type >= 1 && type <= std::ssize(kTypes), Parameter, "HXLINK_SetType: Unknown type");
        App().takeType.type = kTypes[type - 1];
    });
}

BOOL WINAPI HXLINK_GetType(int* type)
{
    return Export(__func__, [&] {
        Require(type, Parameter, "HXLINK_GetType: No buffer");
        const auto known = std::ranges::find(kTypes, App().takeType.type);
        if (known != kTypes.end())
            *type = static_cast<int>(known - kTypes.begin()) + 1;
        return known != kTypes.end();
    });
}

BOOL WINAPI HXLINK_SetXRayTime(int)
{
    return RefuseXRayValue(__func__, "HXLINK_SetXRayTime: Not implemented");
}

BOOL WINAPI HXLINK_SetTubeVoltage(int)
{
    return RefuseXRayValue(__func__, "HXLINK_SetTubeVoltage: Not implemented.");
}

BOOL WINAPI HXLINK_SetTubeCurrent(int)
{
    return RefuseXRayValue(__func__, "HXLINK_SetTubeCurrent: Not implemented");
}

BOOL WINAPI HXLINK_GetXRayTime(int* value)
{
    return GetXRayValue(__func__, &XRayValues::exposureTime, value);
}

BOOL WINAPI HXLINK_GetTubeVoltage(int* value)
{
    return GetXRayValue(__func__, &XRayValues::tubeVoltage, value);
}

BOOL WINAPI HXLINK_GetTubeCurrent(int* value)
{
    return GetXRayValue(__func__, &XRayValues::tubeCurrent, value);
}

BOOL WINAPI HXLINK_Acquire(HWND parent, HGLOBAL* header, HGLOBAL* bits)
{
    return Export(__func__, [&] {
        Require(App().IsInitialized() && IsWindow(parent) && header && bits, Parameter,
                "Acquire: Wrong parameter or uninitialized");
        DibPair image = App().Acquire(parent);
        *header = image.header.Release();
        *bits = image.bits.Release();
    });
}

BOOL WINAPI HXLINK_SetAutoPostProcessingData(const char* text)
{
    return Export(__func__, [&] { App().postProcessingText = TextOf(text); });
}

BOOL WINAPI HXLINK_GetAutoPostProcessingDataLen(int* size)
{
    return Export(__func__, [&] {
        Require(size, Parameter, "GetAutoPostProcessingDataLen: No buffer");
        *size = static_cast<int>(App().postProcessingText.size() + 1);
    });
}

BOOL WINAPI HXLINK_GetAutoPostProcessingData(char* buffer, int size)
{
    return Export(__func__, [&] {
        Require(buffer && size != 0, Parameter, "HXLINK_GetAutoPostProcessingData: No buffer");
        CopyOut(App().postProcessingText, buffer, size, "HXLINK_GetAutoPostProcessingData: Too small");
    });
}

BOOL WINAPI HXLINK_DoAutoPostProcessing(HGLOBAL header, HGLOBAL bits, int* applied)
{
    int unwanted = 0;
    return Export(__func__, [&] { App().DoAutoPostProcessing(header, bits, applied ? *applied : unwanted); });
}

} // namespace omvi
