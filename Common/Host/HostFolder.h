#pragma once

#include "Platform/RegistryKey.h"

namespace omvi
{

/// Where VANTIRO is installed unless its registration says otherwise.
inline constexpr char kDefaultHostFolder[] = "C:\\VANTIRO\\";

/// The key that names VANTIRO's program, below HKEY_CLASSES_ROOT or HKEY_LOCAL_MACHINE; empty when it is not there.
RegistryKey OpenHostServerKey(HKEY root = HKEY_CLASSES_ROOT);

/// The folder of the program that such a key names, with a closing backslash; empty when it names none.
std::string HostFolderOf(const RegistryKey& serverKey);

} // namespace omvi
