#pragma once

#include "Platform/ComObject.h"
#include "Platform/Owner.h"

#include <functional>

namespace omvi
{

/// Keeps this module's COM server in use. Every object that the server hands out has one as a member.
class ServerLock
{
public:
    ServerLock();
    ServerLock(const ServerLock&) = delete;
    ~ServerLock();

    /// The answer to DllCanUnloadNow.
    static bool IsHeld();

    /// What a local server does when its last lock has gone: it ends.
    static void OnLastRelease(void (*action)());
};

/// Makes an object and returns one of its interfaces.
using ObjectCreator = std::function<HRESULT(REFIID, void**)>;

template <class Object>
HRESULT CreateComObject(REFIID id, void** result)
{
    return MakeComObject<Object>()->QueryInterface(id, result);
}

/// The answer to DllGetClassObject: `GetClassFactory(CreateComObject<CSensor>, id, result)`.
HRESULT GetClassFactory(ObjectCreator create, REFIID id, void** result) noexcept;

/// Offers a class of this program to other processes for as long as it lives. Throws `ComError`.
class ServedClass
{
public:
    ServedClass(const CLSID& classId, ObjectCreator create, REGCLS use);

private:
    static void Revoke(DWORD cookie) { CoRevokeClassObject(cookie); }

    Owner<DWORD, Revoke> m_registration;
};

} // namespace omvi
