#include "TwainSession.h"

#include "Codecs/ImagingFailure.h"
#include "Platform/File.h"

namespace omvi
{
namespace
{

using namespace ImagingResult;

Library LoadSourceManager()
{
    Library library = Library::LoadFrom(WindowsFolder() + "twain_32.dll");
    return library ? std::move(library) : Library::Load("twain_32.dll");
}

HWND CreateHiddenWindow()
{
    return CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

TwainSession::TwainSession(HWND owner)
    : m_library{LoadSourceManager()}, m_ownWindow{owner ? nullptr : CreateHiddenWindow()},
      m_parent{owner ? owner : m_ownWindow.Get()}, m_application{.Version = {1, 0, TWLG_ENG, TWCY_GERMANY, "1.0"},
                                                                 .ProtocolMajor = 1,
                                                                 .ProtocolMinor = 9,
                                                                 .SupportedGroups = DG_CONTROL | DG_IMAGE,
                                                                 .Manufacturer = "OMVI",
                                                                 .ProductFamily = "OMVI",
                                                                 .ProductName = "QmLTools"}
{
    Expect(m_library.Bind(m_entry, "DSM_Entry") && Control(nullptr, DAT_PARENT, MSG_OPENDSM, &m_parent), kTwainMissing);
}

TwainSession::~TwainSession()
{
    Control(nullptr, DAT_PARENT, MSG_CLOSEDSM, &m_parent);
}

bool TwainSession::HasSource()
{
    TW_IDENTITY source{};
    return Control(nullptr, DAT_IDENTITY, MSG_GETDEFAULT, &source);
}

bool TwainSession::SelectSource()
{
    Expect(HasSource(), kTwainNoSource);
    TW_IDENTITY source{};
    const TW_UINT16 result = Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &source);
    Expect(result == TWRC_SUCCESS || result == TWRC_CANCEL, kTwainSourceFailed);
    return result == TWRC_SUCCESS;
}

GlobalBlock TwainSession::Acquire()
{
    TW_IDENTITY source{};
    Expect(Control(nullptr, DAT_IDENTITY, MSG_GETDEFAULT, &source), kTwainNoSource);
    Expect(Control(nullptr, DAT_IDENTITY, MSG_OPENDS, &source), kTwainSourceFailed);
    const ScopeExit close{[&] { Control(nullptr, DAT_IDENTITY, MSG_CLOSEDS, &source); }};

    TW_USERINTERFACE dialog{.ShowUI = TRUE, .ModalUI = TRUE, .hParent = m_parent};
    const TW_UINT16 enabled = Call(&source, DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &dialog);
    Expect(enabled == TWRC_SUCCESS, enabled == TWRC_CANCEL ? kTwainCancelled : kTwainSourceFailed);
    const ScopeExit disable{[&] { Control(&source, DAT_USERINTERFACE, MSG_DISABLEDS, &dialog); }};

    AwaitTransfer(source);
    return Transfer(source);
}

TW_UINT16 TwainSession::Call(TW_IDENTITY* source, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data)
{
    return m_entry(&m_application, source, group, type, message, data);
}

bool TwainSession::Control(TW_IDENTITY* source, TW_UINT16 type, TW_UINT16 message, void* data)
{
    return Call(source, DG_CONTROL, type, message, data) == TWRC_SUCCESS;
}

/// An enabled source gets to see every message of the thread first, and answers through them.
void TwainSession::AwaitTransfer(TW_IDENTITY& source)
{
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
    {
        TW_EVENT event{.pEvent = &message, .TWMessage = MSG_NULL};
        if (Call(&source, DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event) != TWRC_DSEVENT)
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (event.TWMessage == MSG_XFERREADY)
            return;
        Expect(event.TWMessage != MSG_CLOSEDSREQ && event.TWMessage != MSG_CLOSEDSOK, kTwainCancelled);
    }
    PostQuitMessage(static_cast<int>(message.wParam));
    throw ImagingFailure{kTwainCancelled};
}

GlobalBlock TwainSession::Transfer(TW_IDENTITY& source)
{
    HGLOBAL dib = nullptr;
    const TW_UINT16 result = Call(&source, DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &dib);

    TW_PENDINGXFERS pending{};
    if (!Control(&source, DAT_PENDINGXFERS, MSG_ENDXFER, &pending) || pending.Count != 0)
        Control(&source, DAT_PENDINGXFERS, MSG_RESET, &pending);

    Expect(result == TWRC_XFERDONE && dib, result == TWRC_CANCEL ? kTwainCancelled : kTwainTransferFailed);
    return GlobalBlock::Adopt(dib);
}

} // namespace omvi
