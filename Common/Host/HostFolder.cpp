#include "Common/Host/HostFolder.h"

#include "Common/Host/HostNames.h"
#include "Platform/Com.h"

namespace omvi
{

RegistryKey OpenHostServerKey(HKEY root)
{
    const std::string classes = root == HKEY_CLASSES_ROOT ? "" : "SOFTWARE\\Classes\\";
    return RegistryKey::Open(root, classes + "CLSID\\" + GuidText(kVantiroClassId) + "\\LocalServer32");
}

std::string HostFolderOf(const RegistryKey& serverKey)
{
    std::string program = serverKey.ReadText().value_or("");
    if (program.starts_with('"'))
        program = program.substr(1, program.find('"', 1) - 1);
    return program.substr(0, program.rfind('\\') + 1);
}

} // namespace omvi
