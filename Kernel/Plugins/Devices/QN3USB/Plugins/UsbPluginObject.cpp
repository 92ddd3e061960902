#include "UsbPluginObject.h"

#include "Program.h"

#include "Common/Plugin/VersionText.h"
#include "Platform/GlobalBlock.h"
#include "Platform/Module.h"

#include "OMVIUSB.h"

namespace omvi::usb
{

CUsbPluginObject::CUsbPluginObject(CUsbPluginApp& application)
    : PluginObject{kProgram.dispinterface}, m_application{application}
{
}

std::string CUsbPluginObject::MenuText(UINT id)
{
    return LoadResourceText(ThisModule(), id);
}

std::string CUsbPluginObject::GetVersion()
{
    return ProductVersionText(ModulePath(nullptr));
}

std::string CUsbPluginObject::GetReserved()
{
    GlobalBlock text;
    OZ_SetGeneration(kProgram.generation);
    OZ_GetReserved(text.Receive());
    return std::string{FieldText(text.Lock<char>())};
}

Scode CUsbPluginObject::Run()
{
    m_application.Run();
    return {S_OK};
}

} // namespace omvi::usb
