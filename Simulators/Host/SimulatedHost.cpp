#include "Simulators/Host/SimulatedHost.h"

#include "Common/Host/HostNames.h"
#include "Platform/ClassFactory.h"
#include "Platform/ComRegistration.h"
#include "Platform/File.h"
#include "Platform/MessageLoop.h"
#include "Simulators/Host/FrameWindow.h"
#include "Simulators/Host/Servers.h"
#include "Tests/Support/Waiting.h"

#include <list>

namespace omvi::host
{
namespace
{

constexpr CLSID CompanionId(unsigned long number)
{
    CLSID id = kVantiroClassId;
    id.Data1 += number;
    return id;
}

constexpr ComClass kApplication{kVantiroClassId, kVantiroProgId, "VANTIRO"};
constexpr ComClass kOptionsStore{CompanionId(1), kOptionsManagerProgId, "VANTIRO options store"};
constexpr ComClass kTextServer{CompanionId(2), kTextServerProgId, "VANTIRO text server"};
constexpr ComClass kSensorManager{CompanionId(3), kTelmaqProgId, "Sensor management"};

/// A class that is registered and served, and has a running object if that is wanted.
class OfferedClass
{
public:
    OfferedClass(const ComClass& comClass, ServerMaker make, SharedState& shared, bool runs)
        : m_class{comClass}, m_served{comClass.classId,
                                      [make, &shared](REFIID id, void** result) {
                                          return make(shared).Object()->QueryInterface(id, result);
                                      },
                                      REGCLS_MULTIPLEUSE}
    {
        RegisterProgramClass(m_class, kProgramFolder + std::string{"vantiro.exe"});
        if (runs)
            Check(
                RegisterActiveObject(make(shared).Object(), m_class.classId, ACTIVEOBJECT_STRONG, m_running.Receive()));
    }

    ~OfferedClass() { UnregisterComClass(m_class); }

private:
    static void Revoke(DWORD cookie) { RevokeActiveObject(cookie, nullptr); }

    ComClass m_class;
    ServedClass m_served;
    Owner<DWORD, Revoke> m_running;
};

/// Wine can wait for ever when a process gives up its last stub of an interface just as a call on that interface ends.
/// This stub lasts as long as the apartment, so that no other is the last.
void KeepStub(REFIID id, IUnknown* object)
{
    ComPtr<IStream> reference;
    Check(CreateStreamOnHGlobal(nullptr, TRUE, reference.GetAddressOf()));
    Check(CoMarshalInterface(reference.Get(), id, object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_TABLESTRONG));
}

void KeepStubs(SharedState& shared)
{
    ComPtr<IClassFactory> factory;
    Check(GetClassFactory([](REFIID, void**) { return E_NOINTERFACE; }, IID_PPV_ARGS(factory.GetAddressOf())));
    KeepStub(IID_IClassFactory, factory.Get());
    KeepStub(IID_IDispatch, MakeApplication(shared).Object());
}

} // namespace

SimulatedHost::SimulatedHost(const Setup& setup)
{
    CreateFolders(kSensorFolder);
    CreateFolders(kComponentFolder);
    CreateFolders(kFirstGenerationFolder);
    std::promise<DWORD> started;
    std::future<DWORD> threadId = started.get_future();
    m_thread = std::jthread{[this, setup, started = std::move(started)]() mutable { Serve(setup, started); }};
    // Its thread works on this object, so a start that never ends cannot be left behind.
    m_threadId = WaitOrEnd("the stand-in host's start", threadId);
}

SimulatedHost::~SimulatedHost()
{
    PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
}

void SimulatedHost::Serve(const Setup& setup, std::promise<DWORD>& started)
try
{
    const ComApartment apartment;
    KeepStubs(m_shared);
    std::list<OfferedClass> classes;
    std::list<FrameWindow> frames;
    if (setup.optionsStore)
        classes.emplace_back(kOptionsStore, MakeOptionsStore, m_shared, false);
    if (setup.textServer)
        classes.emplace_back(kTextServer, MakeTextServer, m_shared, false);
    if (setup.sensorManager)
        classes.emplace_back(kSensorManager, MakeSensorManager, m_shared, setup.sensorManagerRuns);
    if (setup.mainFrame)
        frames.emplace_back(kMainFrameClass, "VANTIRO", m_shared);
    if (setup.constancyFrame)
        frames.emplace_back(kConstancyFrameClass, "VANTIRO constancy test", m_shared);
    if (setup.application)
        classes.emplace_back(kApplication, MakeApplication, m_shared, true);

    // Asking for messages gives the thread the queue to which the destructor posts.
    PumpMessages();
    started.set_value(GetCurrentThreadId());
    RunMessageLoop();
}
catch (...)
{
    started.set_exception(std::current_exception());
}

void SimulatedHost::SetOption(const std::string& name, const std::string& value)
{
    With([&](HostState& state) { WriteOption(state, name, value); });
}

void SimulatedHost::Refuse(const std::string& member, Refusal refusal)
{
    With([&](HostState& state) { state.refusals[member] = refusal; });
}

std::vector<Image> SimulatedHost::Images()
{
    return With([](const HostState& state) {
        std::vector<Image> images;
        for (const ImageWindow& window : state.windows)
            if (window.image)
                images.push_back(*window.image);
        return images;
    });
}

std::vector<std::vector<std::string>> SimulatedHost::Calls(const std::string& member)
{
    return With([&](const HostState& state) {
        std::vector<std::vector<std::string>> calls;
        for (const Call& call : state.calls)
            if (call.member == member)
                calls.push_back(call.arguments);
        return calls;
    });
}

std::vector<std::string> SimulatedHost::WaitForCall(const std::string& member, size_t count)
{
    WaitUntil("a call of " + member, [&] { return Calls(member).size() >= count; });
    return Calls(member)[count - 1];
}

void ClearHostFolders()
{
    for (const char* folder : {kDataFolder, kComponentFolder, kFirstGenerationFolder})
        DeleteFolder(folder);
    for (const WIN32_FIND_DATAA& file : FindFiles(kProgramFolder + std::string{"*.ini"}))
        DeleteFileA((kProgramFolder + std::string{file.cFileName}).c_str());
    CreateFolders(kSensorFolder);
    CreateFolders(kComponentFolder);
    CreateFolders(kFirstGenerationFolder);
}

} // namespace omvi::host
