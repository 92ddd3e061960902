// The triplets by which an application learns and chooses how it will get its image.

#include "TwainDSApp.h"

#include "CapabilityMetadata.h"
#include "Fix32.h"
#include "Platform/CurrentFolder.h"

namespace omvi
{
namespace
{

constexpr TW_INT16 kNoVolume = -1;

/// The application owns the block.
Outcome HandOut(const CTwainContainer& container, TW_CAPABILITY& capability)
{
    capability.hContainer = GlobalBlock::CopyOf(container.Encode()).Release();
    capability.ConType = container.GetType();
    return kSuccess;
}

TW_SETUPFILEXFER FileSetup(const std::string& fileName, double format)
{
    TW_SETUPFILEXFER setup{.Format = static_cast<TW_UINT16>(format), .VRefNum = kNoVolume};
    SetFieldText(setup.FileName, fileName);
    return setup;
}

std::string DefaultFileName()
{
    const std::string inCurrentFolder = CurrentFolder() + "TWAIN.BMP";
    return inCurrentFolder.size() < sizeof(TW_STR255) ? inCurrentFolder : "C:\\TWAIN.BMP";
}

bool IsUsableFileName(const std::string& name)
{
    // A name that fills its field has lost its end.
    if (name.size() >= sizeof(TW_STR255))
        return false;
    const DWORD attributes = GetFileAttributesA(name.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() == ERROR_FILE_NOT_FOUND
                                                 : !(attributes & FILE_ATTRIBUTE_READONLY);
}

} // namespace

Outcome CTwainDSApp::OnCapability(const Request& request, TW_CAPABILITY& capability)
{
    CTwainCapabilitySet& set = GetCapabilitySet();
    const TW_UINT16 id = capability.Cap;
    if (id == 0)
        return kSuccess;
    if (!set.IsSupported(id))
        return Fail(TWCC_BADCAP);
    if ((request.message == MSG_SET || request.message == MSG_RESET) && m_state != kOpen)
        return Fail(TWCC_SEQERROR);
    if (id == CAP_DEVICEONLINE)
        set.SetNumber(id, GetDevice().IsOnline());

    switch (request.message)
    {
    case MSG_GET:
        return HandOut(set.GetCapability(id), capability);
    case MSG_GETCURRENT:
        return HandOut(set.GetCurrent(id), capability);
    case MSG_GETDEFAULT:
        return HandOut(set.GetDefault(id), capability);
    case MSG_SET:
        return SetCapability(capability);
    case MSG_RESET:
        set.ResetCapability(id);
        return HandOut(set.GetCapability(id), capability);
    default:
        return Fail(TWCC_BADPROTOCOL);
    }
}

Outcome CTwainDSApp::SetCapability(const TW_CAPABILITY& capability)
{
    CTwainCapabilitySet& set = GetCapabilitySet();
    const TW_UINT16 id = capability.Cap;
    if (!MetadataOf(id).IsSettable())
        return Fail(TWCC_CAPBADOPERATION);

    const std::optional container = CTwainContainer::Parse(capability.ConType, LockedBlock<>{capability.hContainer});
    if (!container || !set.IsContainerAllowed(id, *container) || !set.SetFromContainer(id, *container))
        return Fail(TWCC_BADVALUE);

    const bool oneNumber = container->IsOneValue() && !IsTextType(container->GetItemType());
    return oneNumber && !SameAsFix32(container->GetItemValue(0), set.GetCurrentNumber(id)) ? kApproximated : kSuccess;
}

Outcome CTwainDSApp::OnSetupFileXfer(const Request& request, TW_SETUPFILEXFER& setup)
{
    switch (request.message)
    {
    case MSG_SET:
        return SetFileSetup(setup);
    case MSG_RESET:
        return ResetFileSetup(setup);
    case MSG_GETDEFAULT:
        setup = FileSetup(DefaultFileName(), TWFF_BMP);
        return kSuccess;
    default:
        setup = FileSetup(m_fileName, GetCapabilitySet().GetCurrentNumber(ICAP_IMAGEFILEFORMAT));
        return kSuccess;
    }
}

/// What cannot be used is replaced by its default, and is stored and reported so although the triplet fails.
Outcome CTwainDSApp::SetFileSetup(TW_SETUPFILEXFER& setup)
{
    Outcome outcome;
    if (!GetCapabilitySet().IsValueAllowed(ICAP_IMAGEFILEFORMAT, setup.Format))
    {
        setup.Format = TWFF_BMP;
        outcome = Fail(TWCC_BADVALUE);
    }
    if (!IsUsableFileName(std::string{FieldText(setup.FileName)}))
    {
        SetFieldText(setup.FileName, DefaultFileName());
        outcome = Fail(TWCC_BADVALUE);
    }
    m_fileName = FieldText(setup.FileName);
    GetCapabilitySet().SetNumber(ICAP_IMAGEFILEFORMAT, setup.Format);
    return outcome;
}

Outcome CTwainDSApp::ResetFileSetup(TW_SETUPFILEXFER& setup)
{
    setup = FileSetup(DefaultFileName(), TWFF_BMP);
    return SetFileSetup(setup);
}

Outcome CTwainDSApp::OnImageLayout(const Request& request, TW_IMAGELAYOUT& layout)
{
    CTwainCapabilitySet& set = GetCapabilitySet();
    if (request.message == MSG_SET)
        return set.SetFrame(layout) ? kSuccess : kApproximated;
    if (request.message == MSG_RESET)
        set.ResetLayout();
    layout = request.message == MSG_GETDEFAULT ? set.GetDefaultLayout() : set.GetLayout();
    return kSuccess;
}

Outcome CTwainDSApp::OnXferGroup(const Request&, TW_UINT32& group)
{
    group = DG_IMAGE;
    return kSuccess;
}

} // namespace omvi
