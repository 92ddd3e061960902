#include "Simulators/UsbSensors/BusPort.h"

#include "Platform/Win32Error.h"

#include <winternl.h>

#include <gmock/gmock.h>

extern "C"
{
    NTSTATUS NTAPI NtOpenSymbolicLinkObject(HANDLE* link, ACCESS_MASK access, OBJECT_ATTRIBUTES* attributes);
    NTSTATUS NTAPI NtCreateSymbolicLinkObject(HANDLE* link, ACCESS_MASK access, OBJECT_ATTRIBUTES* attributes,
                                              UNICODE_STRING* target);
    NTSTATUS NTAPI NtMakeTemporaryObject(HANDLE object);
}

namespace omvi::usbsim
{
namespace
{

/// SYMBOLIC_LINK_ALL_ACCESS, which only the kernel's headers have.
constexpr ACCESS_MASK kLinkAccess = STANDARD_RIGHTS_REQUIRED | 0x1;

/// Takes the bus's name away while it lives, as if the bus's driver had not started.
class HiddenBus
{
public:
    HiddenBus()
    {
        OBJECT_ATTRIBUTES attributes = Attributes(0);
        HANDLE link = nullptr;
        if (NtOpenSymbolicLinkObject(&link, DELETE, &attributes) != 0)
            throw std::runtime_error{"the bus has no name to hide"};
        NtMakeTemporaryObject(link);
        CloseHandle(link);
    }

    ~HiddenBus()
    {
        OBJECT_ATTRIBUTES attributes = Attributes(OBJ_PERMANENT);
        UNICODE_STRING target;
        RtlInitUnicodeString(&target, L"\\Device\\UsbSensorBus");
        HANDLE link = nullptr;
        if (NtCreateSymbolicLinkObject(&link, kLinkAccess, &attributes, &target) == 0)
            CloseHandle(link);
    }

private:
    OBJECT_ATTRIBUTES Attributes(ULONG flags)
    {
        RtlInitUnicodeString(&m_name, L"\\??\\UsbSensorBus");
        OBJECT_ATTRIBUTES attributes;
        InitializeObjectAttributes(&attributes, &m_name, OBJ_CASE_INSENSITIVE | flags, nullptr, nullptr);
        return attributes;
    }

    UNICODE_STRING m_name;
};

TEST(BusPort, SaysWhyItCannotReachTheBus)
{
    constexpr usbbus::Address kAddress{usbbus::Product::Ombrik, 1};
    {
        const HiddenBus hidden;
        try
        {
            const BusPort port{kAddress};
            ADD_FAILURE() << "the bus was found";
        }
        catch (const Win32Error& error)
        {
            EXPECT_EQ(error.Code(), DWORD{ERROR_FILE_NOT_FOUND}) << error.what();
        }
    }
    EXPECT_NO_THROW(BusPort{kAddress});
}

} // namespace
} // namespace omvi::usbsim
