// The library's classes, and the one manager that all its clients share.

#include "Drivers/OmbrikUSB/OmbrikManager.h"
#include "Drivers/OmbrikUSB/OmbrikSensor.h"
#include "Platform/LibraryServer.h"
#include "Platform/Mutex.h"

#include <mutex>

namespace omvi
{
namespace
{

using ombrik::COmbrikManager;

RecursiveMutex g_managerMutex;
COmbrikManager* g_manager;

/// Holds the manager until the thread that asked for it first leaves COM, which unloads the library. The unloading
/// itself would be too late: no thread can be stopped under the loader's lock.
class ManagerKeeper : public ComObject<IInitializeSpy>
{
public:
    static void Start()
    {
        const auto keeper = MakeComObject<ManagerKeeper>();
        Check(CoRegisterInitializeSpy(keeper.Get(), &keeper->m_registration));
        g_manager = keeper->m_manager.Get();
    }

    STDMETHODIMP PreUninitialize(DWORD initializations) override
    {
        if (initializations > 1)
            return S_OK;
        const ComPtr<IInitializeSpy> alive{this};
        const std::lock_guard lock{g_managerMutex};
        m_manager->Shutdown();
        g_manager = nullptr;
        return CoRevokeInitializeSpy(m_registration);
    }

    STDMETHODIMP PreInitialize(DWORD, DWORD) override { return S_OK; }
    STDMETHODIMP PostInitialize(HRESULT result, DWORD, DWORD) override { return result; }
    STDMETHODIMP PostUninitialize(DWORD) override { return S_OK; }

private:
    const ComPtr<COmbrikManager> m_manager = MakeComObject<COmbrikManager>();
    ULARGE_INTEGER m_registration{};
};

HRESULT GetManager(REFIID id, void** result)
{
    const std::lock_guard lock{g_managerMutex};
    if (!g_manager)
        ManagerKeeper::Start();
    return g_manager->QueryInterface(id, result);
}

} // namespace

LibraryServer DescribeLibraryServer()
{
    return {.classes = {
                {{CLSID_OmbrikManager, "OmbrikUSB.OmbrikManager", "OmbrikManager Class", "OmbrikUSB.OmbrikManager.1"},
                 GetManager},
                {{CLSID_OmbrikSensor, "OmbrikUSB.OmbrikSensor", "OmbrikSensor Class", ombrik::kSensorProgId},
                 CreateComObject<ombrik::COmbrikSensor>},
            }};
}

} // namespace omvi
