// A TWAIN source that delivers a white 1-bit picture of 5 x 2 pixels with a black top left corner. While the
// environment variable TEST_SCANNER_CANCELS is set, its user closes it without scanning.

#include "Platform/GlobalBlock.h"
#include "Platform/Twain.h"

namespace omvi
{
namespace
{

TW_UINT16 g_pendingEvent = MSG_NULL;
bool g_isOpen = false;
bool g_isEnabled = false;

HGLOBAL Picture()
{
    const struct
    {
        BITMAPINFOHEADER header{sizeof header, 5, 2, 1, 1};
        RGBQUAD colours[2]{{0, 0, 0, 0}, {255, 255, 255, 0}};
        DWORD rows[2]{0xF8, 0x78};
    } dib;
    return GlobalBlock::CopyOf(std::as_bytes(std::span{&dib, 1})).Release();
}

TW_UINT16 Identify(TW_UINT16 message, TW_IDENTITY& identity)
{
    if (message == MSG_GET)
    {
        identity = {
            .Id = identity.Id, .ProtocolMajor = 1, .ProtocolMinor = 9, .SupportedGroups = DG_CONTROL | DG_IMAGE};
        SetFieldText(identity.ProductName, "Test scanner");
        return TWRC_SUCCESS;
    }
    const bool opens = message == MSG_OPENDS;
    return !g_isEnabled && std::exchange(g_isOpen, opens) != opens ? TWRC_SUCCESS : TWRC_FAILURE;
}

TW_UINT16 Enable(TW_UINT16 message, const TW_USERINTERFACE& dialog)
{
    g_isEnabled = message == MSG_ENABLEDS;
    if (g_isEnabled)
    {
        g_pendingEvent = GetEnvironmentVariableA("TEST_SCANNER_CANCELS", nullptr, 0) ? MSG_CLOSEDSREQ : MSG_XFERREADY;
        PostMessageA(static_cast<HWND>(dialog.hParent), WM_NULL, 0, 0);
    }
    return TWRC_SUCCESS;
}

} // namespace
} // namespace omvi

extern "C" TW_UINT16 PASCAL DS_Entry(pTW_IDENTITY, TW_UINT32, TW_UINT16 type, TW_UINT16 message, TW_MEMREF data)
{
    using namespace omvi;
    switch (type)
    {
    case DAT_IDENTITY:
        return Identify(message, *static_cast<TW_IDENTITY*>(data));
    case DAT_USERINTERFACE:
        return Enable(message, *static_cast<TW_USERINTERFACE*>(data));
    case DAT_EVENT:
        static_cast<TW_EVENT*>(data)->TWMessage = std::exchange(g_pendingEvent, MSG_NULL);
        return TWRC_NOTDSEVENT;
    case DAT_IMAGENATIVEXFER:
        *static_cast<HGLOBAL*>(data) = Picture();
        return TWRC_XFERDONE;
    case DAT_PENDINGXFERS:
        static_cast<TW_PENDINGXFERS*>(data)->Count = 0;
        return TWRC_SUCCESS;
    default:
        return TWRC_FAILURE;
    }
}
