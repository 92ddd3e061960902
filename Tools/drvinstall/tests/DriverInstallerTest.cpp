#include "Platform/DeviceList.h"
#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Text.h"
#include "Platform/Win32Error.h"
#include "Simulators/DriverSetup/Script.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::EndsWith;
using testing::HasSubstr;

std::string ResultLine(DWORD code)
{
    return Format("Return Code %lu: %s\n", code, SystemErrorText(code).c_str());
}

/// A device that Windows remembers but that is not plugged in.
class KnownDevice
{
public:
    KnownDevice(const GUID& setupClass, const std::string& hardwareId, const std::vector<DWORD>& flags = {})
        : m_list{SetupDiCreateDeviceInfoList(&setupClass, nullptr)}
    {
        EXPECT_TRUE(SetupDiCreateDeviceInfoA(m_list.Get(), "sensor", &setupClass, nullptr, nullptr, DICD_GENERATE_ID,
                                             &m_device));
        EXPECT_TRUE(SetupDiRegisterDeviceInfo(m_list.Get(), &m_device, 0, nullptr, nullptr, nullptr));
        const std::string ids = hardwareId + '\0' + "USB\\Other" + '\0';
        Set(SPDRP_HARDWAREID, ids.c_str(), ids.size() + 1);
        if (!flags.empty())
            Set(SPDRP_CONFIGFLAGS, flags.data(), flags.size() * sizeof(DWORD));
    }

    DWORD Flags()
    {
        DWORD flags = 0;
        SetupDiGetDeviceRegistryPropertyA(m_list.Get(), &m_device, SPDRP_CONFIGFLAGS, nullptr,
                                          reinterpret_cast<BYTE*>(&flags), sizeof flags, nullptr);
        return flags;
    }

private:
    void Set(DWORD property, const void* value, size_t size)
    {
        EXPECT_TRUE(SetupDiSetDeviceRegistryPropertyA(m_list.Get(), &m_device, property,
                                                      static_cast<const BYTE*>(value), static_cast<DWORD>(size)));
    }

    DeviceList m_list;
    SP_DEVINFO_DATA m_device{.cbSize = sizeof m_device};
};

class DriverInstaller : public testing::Test
{
protected:
    DriverInstaller() { CopyFileA((ProgramFolder() + "drvinstall.exe").c_str(), m_program.c_str(), FALSE); }

    int Run(const std::string& arguments)
    {
        const std::string file = folder + "output.txt";
        const DWORD code = RunWithOutputFile(m_program + " " + arguments, file);
        output = ReplaceAll(ReadTextFile(file), "\r\n", "\n");
        return static_cast<int>(code);
    }

    int UpdateAbsent(const std::string& hardwareId, const std::string& setupClass)
    {
        WriteTextFile(folder + "sensor.inf", "[Version]\r\nSignature=\"$Windows NT$\"\r\nProvider=Valkot\r\n");
        script.Expect(ERROR_NO_SUCH_DEVINST, false);
        return Run("-e " + folder + "sensor.inf " + hardwareId + " " + setupClass);
    }

    const std::string folder = ScratchFolder();
    const driversetup::Script script;
    std::string output;

private:
    const std::string m_program = std::string{driversetup::kFolder} + "drvinstall.exe";
};

TEST_F(DriverInstaller, GivesEachCommandsCallTextAndExitCode)
{
    const std::string update = "-e a.inf USB\\VID_0E94 00000001-0000-0000-0000-000000000000";
    const std::string updateCall = "Update USB\\VID_0E94 a.inf 0x1";
    const struct
    {
        std::string arguments;
        DWORD result;
        bool restart;
        std::string call;
        int exitCode;
        std::string output;
    } cases[] = {
        {"-p a.inf", 0, true, "Preinstall a.inf 0x10", 0, ResultLine(0)},
        {"/i a.inf", 0, false, "Install a.inf 0x14", 0, ResultLine(0)},
        {"xinstall a.inf", 0, true, "Install a.inf 0x14", 3010, ResultLine(0)},
        {"-i a.inf", 1630, true, "Install a.inf 0x14", 1630,
         ResultLine(1630) + "  The driver package type is not supported."},
        {"-u a.inf", 0, true, "Uninstall a.inf 0x24", 3010, ResultLine(0)},
        {"-u a.inf", 3, false, "Uninstall a.inf 0x24", 3, ResultLine(3)},
        {"-g a.inf", 0xE0000302, false, "GetPath a.inf 260", -536870142,
         "Return Code -536870142:   There is no INF file in the driver store that corresponds to the INF file that was "
         "specified by DriverPackageInfPath.\n"},
        {update, 0, false, updateCall, 0, ""},
        {update, 0, true, updateCall, 3010, ""},
        {update, 87, false, updateCall, 87, ResultLine(87) + " \tA supplied parameter is not valid.\n"},
        {"-i", 0, false, "", -1,
         "Error: to few parameters.\n\nUsage:\n  drvinstall2.exe -[option] [inf-file] [hardware-id] [device-guid]\n\n"},
        {"-I a.inf", 0, false, "", 1639, "Error: unkown command\n"},
        {"i a.inf", 0, false, "", 1639, "Error: unkown command\n"},
        {"-e a.inf id", 0, false, "", -1,
         "Error: Please specify a hardware-id and a device GUID for the /p update command\n"},
        {"-e a.inf id {00000001-0000-0000-0000-000000000000}", 0, false, "", -1, "Error: Invalid device GUID\n"},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.arguments);
        script.Expect(expected.result, expected.restart);
        EXPECT_EQ(Run(expected.arguments), expected.exitCode);
        EXPECT_EQ(output, expected.output);
        EXPECT_EQ(script.LastCall(), expected.call);
    }
}

TEST_F(DriverInstaller, SchedulesTheMatchingAbsentDevicesForReinstallation)
{
    const GUID setupClass{2};
    KnownDevice fresh{setupClass, "USB\\VID_0E94_A"};
    KnownDevice foreign{setupClass, "USB\\VID_1111", {1}};
    KnownDevice flagged{setupClass, "USB\\VID_0E94_B", {1}};

    EXPECT_EQ(UpdateAbsent("usb\\vid_0e94", "00000002-0000-0000-0000-000000000000"), 0);

    const std::string scheduled = "  This is the device we are looking for\n"
                                  "  Scheduled device for reinstallation on next plugin in\n";
    EXPECT_EQ(output, "Device is not plugged in.\nFound device: Hardware ID is: USB\\VID_0E94_A\n" + scheduled +
                          "Found device: Hardware ID is: USB\\VID_1111\n"
                          "Found device: Hardware ID is: USB\\VID_0E94_B\n" +
                          scheduled);
    EXPECT_EQ(fresh.Flags(), 0x20u);
    EXPECT_EQ(foreign.Flags(), 1u);
    EXPECT_EQ(flagged.Flags(), 0x21u);
    EXPECT_TRUE(FileExists("C:\\windows\\inf\\sensor.inf"));
    EXPECT_EQ(UpdateAbsent("usb\\vid_2222", "00000002-0000-0000-0000-000000000000"), 0);
}

TEST_F(DriverInstaller, FinishesTheListAndThenReportsUnreadableFlags)
{
    const GUID setupClass{3};
    const KnownDevice damaged{setupClass, "USB\\VID_0E94_A", {1, 2}};
    KnownDevice sound{setupClass, "USB\\VID_0E94_B"};

    EXPECT_EQ(UpdateAbsent("USB\\VID_0E94", "00000003-0000-0000-0000-000000000000"), ERROR_INSUFFICIENT_BUFFER);

    EXPECT_THAT(output, HasSubstr("  Could not get SPDRP_CONFIGFLAGS property of device\n" + ResultLine(122)));
    EXPECT_EQ(sound.Flags(), 0x20u);
}

TEST_F(DriverInstaller, ReportsAnInfFileThatCannotBeStored)
{
    script.Expect(ERROR_NO_SUCH_DEVINST, false);
    EXPECT_EQ(Run("-e " + folder + "missing.inf id 00000004-0000-0000-0000-000000000000"), ERROR_FILE_NOT_FOUND);
    EXPECT_THAT(output, EndsWith("Warning: SetupCopyOEMInf failed\n" + ResultLine(2) +
                                 " \tThe INF file that was specified by DriverPackageInfPath was not found.\n"));
}

} // namespace
} // namespace omvi
