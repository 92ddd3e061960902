// Both USB drivers registered and unregistered as an installer or a user with regsvr32 does it, in any order.
//
// The sensors of both generations share the interfaces that the first-generation driver declares and registers. A
// client in another apartment or process reaches a sensor only through that registration, so neither driver may
// change or remove what belongs to the other.

#include "tests/QuellarFixture.h"

#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Platform/RegistryKey.h"
#include "Platform/Text.h"
#include "Simulators/UsbSensors/OmbrikDevice.h"
#include "Tests/Support/Waiting.h"

#include <atomic>
#include <map>
#include <thread>

namespace omvi::client
{
namespace
{

using namespace testing;
using usbsim::OmbrikDevice;

constexpr GUID kFirstLibrary{0x17B9AF26, 0x49BF, 0x49B0, {0xA8, 0xD2, 0xB6, 0xFF, 0xB7, 0xFF, 0xC8, 0x81}};
constexpr GUID kSecondLibrary{0xE51CCF4C, 0xE2C3, 0x42AF, {0xBF, 0x2A, 0x88, 0x3B, 0xF8, 0x43, 0xF2, 0x3F}};

struct Driver
{
    const char* name;
    const char* file;
    const char* classKey;
    GUID library;
    std::vector<IID> interfaces;
};

const Driver kFirst{"First",
                    "OmbrikUSB.dll",
                    "CLSID\\{051ED080-57B0-437A-AEC2-D53F86872327}\\InprocServer32",
                    kFirstLibrary,
                    {IID_IOmbrikSensor, IID_IOmbrikFirmware, DIID__IOmbrikSensorEvents}};
const Driver kSecond{"Second",
                     "QuellarSensorUSB.dll",
                     "CLSID\\{1398B51D-1A02-44AE-8D85-B4AE8FB8A912}\\InprocServer32",
                     kSecondLibrary,
                     {IID_IQuellarCalib, IID_IQuellarFirmware, DIID__IQuellarSensorEvents}};

struct Step
{
    const Driver* driver;
    bool registers;

    std::string Name() const { return (registers ? "Register" : "Unregister") + std::string{driver->name}; }
};

void Apply(const Step& step)
{
    const std::string command = step.registers ? "regsvr32 /s " : "regsvr32 /u /s ";
    ASSERT_EQ(WaitForExit(StartProcess(command + Quoted(ProgramFolder() + step.driver->file))), 0u)
        << command << step.driver->file;
}

/// The library that the registry names for an interface; empty when the interface is not registered.
std::string RegisteredLibraryOf(const IID& id)
{
    return RegistryKey::Open(HKEY_CLASSES_ROOT, "Interface\\" + GuidText(id) + "\\TypeLib").ReadText().value_or("");
}

void ExpectRegistration(const Driver& driver, bool registered)
{
    SCOPED_TRACE(driver.file);
    EXPECT_EQ(bool{RegistryKey::Open(HKEY_CLASSES_ROOT, driver.classKey)}, registered);
    EXPECT_EQ(bool{RegistryKey::Open(HKEY_CLASSES_ROOT, "TypeLib\\" + GuidText(driver.library) + "\\1.0")}, registered);
    for (const IID& id : driver.interfaces)
        EXPECT_EQ(RegisteredLibraryOf(id), registered ? GuidText(driver.library) : "") << GuidText(id);
}

/// What a client sees of a sensor.
struct Sight
{
    std::string serial;
    long imageStatus = 0;
    std::string settings;
    std::string devicePath;
    /// What QueryInterface gives for each further interface.
    std::vector<HRESULT> answers;

    bool operator==(const Sight&) const = default;
    friend void PrintTo(const Sight& sight, std::ostream* out)
    {
        *out << "serial " << sight.serial << ", image status " << sight.imageStatus << ", device " << sight.devicePath
             << ", settings " << sight.settings << ", answers";
        for (const HRESULT answer : sight.answers)
            *out << " " << Format("0x%08lx", answer);
    }
};

Sight Look(const Sensor& sensor, const std::vector<IID>& further)
{
    Sight sight{Dispatch{sensor.Get()}.Get<std::string>(110), ImageStatusOf(sensor),
                ReadDocument(sensor, ACQUISITION_INFO), DeviceNameOf(sensor)};
    for (const IID& id : further)
    {
        ComPtr<IUnknown> answer;
        sight.answers.push_back(sensor->QueryInterface(id, reinterpret_cast<void**>(answer.GetAddressOf())));
    }
    return sight;
}

/// The same, from a thread of the multithreaded apartment, while this one goes on dispatching its messages.
Sight LookFromAnotherApartment(const Sensor& sensor, const std::vector<IID>& further)
{
    ComPtr<IStream> stream;
    Check(CoMarshalInterThreadInterfaceInStream(IID_IOmbrikSensor, sensor.Get(), stream.GetAddressOf()));
    Sight sight;
    HRESULT outcome = E_UNEXPECTED;
    std::atomic<bool> done = false;
    std::jthread other{[&] {
        const ComApartment apartment{COINIT_MULTITHREADED};
        outcome = ComBoundary([&] {
            Sensor proxy;
            Check(CoGetInterfaceAndReleaseStream(stream.Detach(), IID_PPV_ARGS(proxy.GetAddressOf())));
            sight = Look(proxy, further);
            return S_OK;
        });
        done = true;
    }};
    WaitUntil("the other apartment", [&] { return done.load(); });
    Check(outcome);
    return sight;
}

void ExpectTheSameFromAnotherApartment(const Sensor& sensor, const std::vector<IID>& further)
{
    const Sight here = Look(sensor, further);
    EXPECT_THAT(here.answers, Each(S_OK));
    try
    {
        EXPECT_EQ(LookFromAnotherApartment(sensor, further), here);
    }
    catch (const ComError& error)
    {
        ADD_FAILURE() << "another apartment cannot use the sensor: " << error.what();
    }
}

struct Sequence
{
    std::vector<Step> steps;

    friend void PrintTo(const Sequence& sequence, std::ostream* out)
    {
        for (const Step& step : sequence.steps)
            *out << step.Name() << " ";
    }
};

std::string NameOf(const TestParamInfo<Sequence>& info)
{
    std::string name;
    for (const Step& step : info.param.steps)
        name += step.Name();
    return name;
}

class Registration : public TestWithParam<Sequence>
{
};

TEST_P(Registration, LeavesEachDriverItsOwnAndTheSensorsOfBothUsable)
{
    for (const Driver* driver : {&kFirst, &kSecond})
        Apply({driver, false});
    std::map<const Driver*, bool> registered;
    for (const Step& step : GetParam().steps)
    {
        Apply(step);
        registered[step.driver] = step.registers;
    }
    ExpectRegistration(kFirst, registered[&kFirst]);
    ExpectRegistration(kSecond, registered[&kSecond]);
    if (!registered[&kFirst])
        return;

    Manager manager;
    OmbrikDevice first{{.port = 1}};
    ExpectTheSameFromAnotherApartment(manager.Plug(first), {IID_IOmbrikFirmware});
    if (!registered[&kSecond])
        return;
    QuellarDevice second{phantom::MakeSensor(32, 20), 2};
    ExpectTheSameFromAnotherApartment(manager.Plug(second),
                                      {IID_IOmbrikFirmware, IID_IQuellarCalib, IID_IQuellarFirmware});
}

const Step kRegisterFirst{&kFirst, true};
const Step kUnregisterFirst{&kFirst, false};
const Step kRegisterSecond{&kSecond, true};
const Step kUnregisterSecond{&kSecond, false};

INSTANTIATE_TEST_SUITE_P(InAnyOrder, Registration,
                         Values(Sequence{{kRegisterFirst, kRegisterSecond}},
                                Sequence{{kRegisterSecond, kRegisterFirst}},
                                Sequence{{kRegisterFirst, kRegisterSecond, kUnregisterSecond}},
                                Sequence{{kRegisterSecond, kRegisterFirst, kUnregisterSecond}},
                                Sequence{{kRegisterSecond, kRegisterFirst, kUnregisterFirst}},
                                Sequence{{kRegisterFirst, kRegisterSecond, kUnregisterFirst, kRegisterFirst}},
                                Sequence{{kRegisterFirst, kRegisterSecond, kUnregisterSecond, kRegisterSecond}},
                                Sequence{{kRegisterSecond, kRegisterFirst, kRegisterSecond, kUnregisterSecond}}),
                         NameOf);

} // namespace
} // namespace omvi::client
