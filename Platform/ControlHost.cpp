#include "Platform/ControlHost.h"

#include "Platform/Library.h"

namespace omvi
{

ComPtr<IUnknown> EmbedControl(IUnknown* control, HWND window)
{
    // Never unloaded: its window procedure serves the window to the end.
    static const Library& host = *new Library{Library::Load("atl.dll")};
    HRESULT(WINAPI * attach)(IUnknown*, HWND, IUnknown**) = nullptr;
    ComPtr<IUnknown> container;
    Check(host.Bind(attach, "AtlAxAttachControl") ? attach(control, window, container.GetAddressOf()) : E_NOINTERFACE);
    return container;
}

} // namespace omvi
