#include "HxlinkApp.h"

#include "HostErrors.h"
#include "HxlinkConfigDialog.h"
#include "Platform/CurrentFolder.h"
#include "Platform/File.h"
#include "Platform/LocalTime.h"
#include "Platform/MessageFilter.h"
#include "Platform/Path.h"
#include "TakeDescription.h"

#include <utility>

namespace omvi
{
namespace
{

constexpr char kSection[] = "VANTIRO";
constexpr char kPathKey[] = "Path";

std::string WithClosingBackslash(const std::string& folder)
{
    return folder.empty() ? "\\" : AsFolder(folder);
}

/// A take record in global memory, where VANTIRO's libraries want it.
class TakeRecord
{
public:
    explicit TakeRecord(std::string_view classicTakeType) { SetFieldText(Fields().ClassicTakeType, classicTakeType); }

    HGLOBAL Handle() const { return m_block.Get(); }
    tagTAKE& Fields() const { return m_locked.front(); }

    /// The record's other handles stay VANTIRO's.
    DibPair DetachImage() const
    {
        const tagTAKE take = Fields();
        Fields().hHeader = Fields().hBits = nullptr;
        return DibPair::Adopt(take.hHeader, take.hBits);
    }

private:
    GlobalBlock m_block{sizeof(tagTAKE)};
    LockedBlock<tagTAKE> m_locked{m_block.Get()};
};

TakeRecord RecordForFilters(const std::string& classicTakeType)
try
{
    return TakeRecord{classicTakeType};
}
catch (const std::bad_alloc&)
{
    throw HxlinkFailure{HxlinkErrorCode::Memory, "DoAutoPostProcessing: No TAKE memory"};
}

} // namespace

CHxlinkApp::CHxlinkApp() : m_settings{ModuleFolder(ThisModule()) + "hxlink.ini"}
{
    SetHostFolder(m_settings.ReadText(kSection, kPathKey, "c:\\vantiro\\"));
}

CHxlinkApp::~CHxlinkApp()
{
    m_host.reset();
    if (m_oleInitialization == S_OK)
        OleUninitialize();
}

bool CHxlinkApp::Initialize(const std::string& client)
{
    if (IsInitialized())
        return client == m_client;
    InitializeOle();
    m_client = client;
    return LoadVantiroLink();
}

bool CHxlinkApp::Uninitialize(const std::string& client)
{
    if (!IsInitialized() || client != m_client)
        return false;
    m_host.reset();
    return true;
}

void CHxlinkApp::SetHostFolder(const std::string& folder)
{
    m_hostFolder = WithClosingBackslash(folder);
}

void CHxlinkApp::Configure(HWND parent)
{
    CHxlinkConfigDialog dialog{m_hostFolder};
    if (dialog.DoModal(parent) != IDOK)
        return;
    const std::string folder = WithClosingBackslash(dialog.Folder());
    Require(m_settings.WriteText(kSection, kPathKey, folder), HxlinkErrorCode::FileWrite,
            "Configure: hxlink.ini not writable");
    m_hostFolder = folder;
}

bool CHxlinkApp::IsBirthday(int year, int month, int day) const
{
    return std::in_range<WORD>(year) && std::in_range<BYTE>(month) && std::in_range<BYTE>(day) &&
           m_host->IsDate(static_cast<WORD>(year), static_cast<BYTE>(month), static_cast<BYTE>(day), FALSE);
}

DibPair CHxlinkApp::Acquire(HWND parent)
{
    const std::shared_ptr host = m_host;
    const std::string folder = AbsoluteHostFolder();
    const CurrentFolderScope inHostFolder{folder};
    const QuietMessageFilter messageFilter;

    const GlobalBlock patientRecord = GlobalBlock::CopyOf(AsBytes(std::span{&patient, 1}));
    const TakeRecord record{takeType.ToClassic()};
    const ScopeExit freeUndeliveredImage{[&] { record.DetachImage(); }};
    tagTAKE& take = record.Fields();
    SetFieldText(take.Make, "}");

    if (const WORD answer = host->MC_TakeImage(0, patientRecord.Get(), record.Handle(), 3, parent, 1, 0))
        throw HxlinkFailure{TakeError(answer), "Acquire: Error TakeImage"};
    Require(take.hHeader && take.hBits && (!assure8Bit || ReduceTo8Bits(take.hHeader, take.hBits)),
            HxlinkErrorCode::ImageInvalid, "Acquire: Image data invalid");

    const SYSTEMTIME now = LocalNow();
    const std::string taken{FieldText(take.ClassicTakeType).substr(0, sizeof take.ClassicTakeType - 1)};
    postProcessingText = DescribeTake(take, AutoPostSettings::Read(*host, folder, taken), now);
    takeType = TakeType::FromClassic(taken);
    xRayValues = XRayValues::Parse(FieldText(take.XRayParam));

    WriteMark(*host, take);
    if (host->UTL_GetPrivateProfileIntTakeType("Take", "SetLRLabel", taken.c_str(), 0,
                                               (folder + "qmfiledb.ini").c_str()))
        host->QGM_LRMarker(record.Handle());
    host->QGM_SetMark(record.Handle());
    return record.DetachImage();
}

void CHxlinkApp::DoAutoPostProcessing(HGLOBAL header, HGLOBAL bits, int& applied) const
{
    const std::shared_ptr host = m_host;
    const std::string described = DescribedTakeType(postProcessingText);
    Require(host && header && bits && !described.empty(), HxlinkErrorCode::Parameter,
            "DoAutoPostProcessing: Not yet callable");

    const TakeRecord record = RecordForFilters(described);
    record.Fields().hHeader = header;
    record.Fields().hBits = bits;
    applied = 0;
    RunFilters(*host, AutoPostSettings::Read(*host, AbsoluteHostFolder(), described), record.Handle(), applied);
}

void CHxlinkApp::InitializeOle()
{
    if (FAILED(m_oleInitialization) && m_settings.ReadInt(kSection, "OleInitialize", 1))
        m_oleInitialization = OleInitialize(nullptr);
}

bool CHxlinkApp::LoadVantiroLink()
{
    const std::string folder = AbsoluteHostFolder();
    {
        const CurrentFolderScope inHostFolder{folder};
        m_host = HostLibraries::Load(folder, lastError);
    }
    if (!m_host)
        return false;

    const std::optional<HostProduct> product = GetVersionInfo(folder + "vantiro.exe");
    m_product = product.value_or(HostProduct{});
    if (!product)
        lastError.Record({HxlinkErrorCode::Version, "GetVersionInfo: No info"});
    return true;
}

std::string CHxlinkApp::AbsoluteHostFolder() const
{
    return AsFolder(AbsolutePath(m_hostFolder));
}

void CHxlinkApp::WriteMark(const HostLibraries& host, tagTAKE& take) const
{
    // The mark functions need one byte more than the record's field has.
    char mark[kImageMarkSize];
    SetFieldText(mark, FieldText(take.SW));
    host.UTL_InitMark(mark);
    host.UTL_SetLogo(mark, m_product.name.c_str());
    host.UTL_SetVersion(mark, m_product.version.c_str());
    SetFieldText(take.SW, FieldText(mark));
}

} // namespace omvi
