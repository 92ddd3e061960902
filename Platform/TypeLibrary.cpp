#include "Platform/TypeLibrary.h"

#include "Platform/Encoding.h"
#include "Platform/Module.h"

namespace omvi
{

ComPtr<ITypeLib> OwnTypeLibrary()
{
    ComPtr<ITypeLib> library;
    Check(LoadTypeLibEx(ToWide(ModulePath(ThisModule())).c_str(), REGKIND_NONE, library.GetAddressOf()));
    return library;
}

ComPtr<ITypeInfo> OwnTypeInfo(const IID& interfaceId)
{
    ComPtr<ITypeInfo> info;
    Check(OwnTypeLibrary()->GetTypeInfoOfGuid(interfaceId, info.GetAddressOf()));
    return info;
}

ComPtr<ITypeInfo> RegisteredTypeInfo(const RegisteredTypeLibrary& declaredIn, const IID& interfaceId)
{
    ComPtr<ITypeLib> library;
    Check(LoadRegTypeLib(declaredIn.id, declaredIn.majorVersion, declaredIn.minorVersion, LOCALE_NEUTRAL,
                         library.GetAddressOf()));
    ComPtr<ITypeInfo> info;
    Check(library->GetTypeInfoOfGuid(interfaceId, info.GetAddressOf()));
    return info;
}

} // namespace omvi
