#include "Details/DetailsVerbs.h"

#include "Control/QN3E_API.h"
#include "Log.h"
#include "Messages.h"
#include "Resource.h"

#include "Common/Config/NetworkName.h"
#include "Platform/Dialog.h"
#include "Platform/File.h"
#include "Platform/Win32Error.h"
#include "Platform/Window.h"

namespace omvi
{
namespace
{

struct DetailsKind
{
    HRESULT (CQN3E_API::*fetch)(const std::string& folder);
    const char* fileNameEnd;
    const char* trace;
};

constexpr DetailsKind kPlain{&CQN3E_API::GetDevCaps, ".xml", "Getting networkinfos after details."};
constexpr DetailsKind kExtended{&CQN3E_API::GetDevCapsExtended, "_EXT.xml", "Getting networkinfos after ext. details."};

/// Asks the user to wait, and cannot be closed.
class CDlgDetails : public Dialog
{
public:
    CDlgDetails() : Dialog{IDD_DETAILS} {}

private:
    void OnInitDialog() override
    {
        CenterOnScreen(Window());
        Texts().TranslateDialog(Window(), IDS_DETAILS_CAPTION, {IDC_STATUS_GROUP});
        SetItemText(IDC_DETAILS_TEXT, Texts().LoadCaption(IDS_DETAILS_WAIT));
    }
    void OnOK() override {}
    void OnCancel() override {}
};

/// The file into which the device control library has written them.
std::optional<std::string> FetchDetails(VerbContext& context, const DetailsKind& kind)
{
    const OwnerDialog owner = context.MakeOwner();
    CDlgDetails pleaseWait;
    pleaseWait.CreateModeless(owner.Window());
    ShowAtOnce(pleaseWait.Window());

    CQN3E_API api{context.devices};
    if (FAILED(api.ConnectService(context.request.deviceId)))
        return std::nullopt;
    const std::string& folder = context.settings.deviceDetailsFolder;
    CreateFolders(folder);
    std::optional<std::string> name = context.devices.GetModalityDisplay(context.request.deviceId);
    if (!name)
        return std::nullopt;
    // As the library names the file. It also keeps an announced name such as "..\x" inside the folder.
    MakeValidNetworkName(*name);
    const std::string file = folder + *name + kind.fileNameEnd;
    if (FileExists(file) && !DeleteFileA(file.c_str()))
        LogWarning("Couldn't delete file '%s'.", file.c_str());
    return SUCCEEDED((api.*kind.fetch)(folder)) ? std::optional{file} : std::nullopt;
}

HRESULT ShowDetailsDocument(const std::string& file, const std::string& temporaryFolder)
try
{
    const XmlView display = XmlView::Load(file).Child("/SolvaneInfoSet/DisplayData/display");
    if (!display)
        return E_FAIL;
    const std::string textFile = temporaryFolder + "Details.txt";
    WriteWholeFile(textFile, AsBytes(CTextParser::FormatCRLF(display.Content())));
    OpenDocument(textFile);
    return S_OK;
}
catch (const Win32Error&)
{
    return ShowErrorText(kCancelled, IDS_NO_DETAILS_FILE, nullptr);
}

HRESULT Show(VerbContext& context, const DetailsKind& kind)
{
    const std::optional<std::string> file = FetchDetails(context, kind);
    if (!file)
        return E_FAIL;
    const HRESULT result = ShowDetailsDocument(*file, context.settings.temporaryFolder);
    OutputDebugStringA(kind.trace);
    context.devices.UpdateNetworkInfo(context.request.deviceId, false);
    return result;
}

} // namespace

HRESULT ShowDetails(VerbContext& context)
{
    return Show(context, kPlain);
}

HRESULT ShowDetailsExt(VerbContext& context)
{
    return Show(context, kExtended);
}

} // namespace omvi
