#include "Platform/ClassFactory.h"

namespace omvi
{
namespace
{

std::atomic<long> g_locks;
std::atomic<void (*)()> g_onLastRelease;

void ReleaseLock()
{
    if (const auto action = g_onLastRelease.load(); --g_locks == 0 && action)
        action();
}

class ClassFactory : public ComObject<IClassFactory>
{
public:
    explicit ClassFactory(ObjectCreator create) : m_create{std::move(create)} {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** result) override
    {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        return outer ? CLASS_E_NOAGGREGATION : ComBoundary([&] { return m_create(id, result); });
    }

    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            ++g_locks;
        else
            ReleaseLock();
        return S_OK;
    }

private:
    ObjectCreator m_create;
};

/// A library must stay loaded while a client holds its factory. A program holds its own, which must not keep it alive.
class LibraryClassFactory : public ClassFactory
{
    using ClassFactory::ClassFactory;

    ServerLock m_lock;
};

} // namespace

ServerLock::ServerLock()
{
    ++g_locks;
}

ServerLock::~ServerLock()
{
    ReleaseLock();
}

bool ServerLock::IsHeld()
{
    return g_locks > 0;
}

void ServerLock::OnLastRelease(void (*action)())
{
    g_onLastRelease = action;
}

HRESULT GetClassFactory(ObjectCreator create, REFIID id, void** result) noexcept
{
    return ComBoundary(
        [&] { return MakeComObject<LibraryClassFactory>(std::move(create))->QueryInterface(id, result); });
}

ServedClass::ServedClass(const CLSID& classId, ObjectCreator create, REGCLS use)
{
    const auto factory = MakeComObject<ClassFactory>(std::move(create));
    Check(CoRegisterClassObject(classId, factory.Get(), CLSCTX_LOCAL_SERVER, use, m_registration.Receive()));
}

} // namespace omvi
