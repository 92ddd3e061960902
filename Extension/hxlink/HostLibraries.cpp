#include "HostLibraries.h"

#include "HostErrors.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

void ShowError(const std::string& text)
{
    MessageBoxA(nullptr, text.c_str(), nullptr, MB_ICONERROR);
}

/// How one library is loaded and checked.
struct LibraryDescription
{
    std::string name;
    const char* versionCheck;
    WORD version;
    Library HostLibraries::*library;
    bool (HostLibraries::*bind)();
    void (HostLibraries::*start)() const = nullptr;
};

/// False for a file that is not there, which has no error code. Throws `HxlinkFailure` for all else.
bool LoadOne(HostLibraries& host, const LibraryDescription& description, const std::string& folder)
{
    const std::string& name = description.name;
    Library& library = host.*description.library;
    library = Library::LoadFrom(folder + ToLower(name) + ".dll");
    if (!library)
    {
        ShowError(name + ".dll not found");
        return false;
    }

    WORD(WINAPI * checkVersion)(WORD requested, WORD * own);
    Require((host.*description.bind)() && library.Bind(checkVersion, description.versionCheck), HxlinkErrorCode::Memory,
            "LoadVantiroLink: " + name + " not loadable");
    if (!checkVersion(description.version, nullptr))
    {
        ShowError("Wrong version of " + name + ".dll");
        throw HxlinkFailure{HxlinkErrorCode::Module, "LoadVantiroLink: Wrong " + name + " version"};
    }

    if (description.start)
        (host.*description.start)();
    return true;
}

} // namespace

std::shared_ptr<const HostLibraries> HostLibraries::Load(const std::string& folder, LastError& lastError)
{
    using Host = HostLibraries;
    const LibraryDescription descriptions[] = {
        {"QmFileDB", "FDB_CheckVersion", 262, &Host::m_fileDb, &Host::BindFileDb, &Host::OpenDatabase},
        {"QmModCh", "MC_CheckVersion", 257, &Host::m_modCh, &Host::BindModCh},
        {"QmGrfMan", "QGM_CheckVersion", 261, &Host::m_grfMan, &Host::BindGrfMan},
        {"QmUtil", "UTL_CheckVersion", 264, &Host::m_util, &Host::BindUtil},
    };

    const auto host = std::make_shared<HostLibraries>();
    bool complete = true;
    for (const LibraryDescription& description : descriptions)
    {
        try
        {
            complete &= LoadOne(*host, description, folder);
        }
        catch (const HxlinkFailure& failure)
        {
            lastError.Record(failure);
            complete = false;
        }
    }
    return complete ? host : nullptr;
}

HostLibraries::~HostLibraries()
{
    // These may use the database until they go.
    for (Library* library : {&m_util, &m_grfMan, &m_modCh})
        library->Reset();
    if (FDB_Close)
        FDB_Close();
}

bool HostLibraries::BindFileDb()
{
    return m_fileDb.Bind(FDB_Close, "FDB_Close") && m_fileDb.Bind(FDB_Open, "FDB_Open");
}

bool HostLibraries::BindModCh()
{
    return m_modCh.Bind(MC_TakeImage, "MC_TakeImage");
}

bool HostLibraries::BindGrfMan()
{
    return m_grfMan.Bind(QGM_LRMarker, "QGM_LRMarker") && m_grfMan.Bind(QGM_SetMark, "QGM_SetMark") &&
           m_grfMan.Bind(QGM_FilterEx, "QGM_FilterEx");
}

bool HostLibraries::BindUtil()
{
    return m_util.Bind(UTL_InitMark, "UTL_InitMark") && m_util.Bind(UTL_SetLogo, "UTL_SetLogo") &&
           m_util.Bind(UTL_SetVersion, "UTL_SetVersion") && m_util.Bind(IsDate, "IsDate") &&
           m_util.Bind(UTL_GetPrivateProfileIntTakeType, "UTL_GetPrivateProfileIntTakeType") &&
           m_util.Bind(UTL_GetPrivateProfileStringTakeType, "UTL_GetPrivateProfileStringTakeType");
}

void HostLibraries::OpenDatabase() const
{
    if (const WORD answer = FDB_Open())
    {
        ShowError("Vantiro x-ray configuration database cannot be opened");
        throw HxlinkFailure{DatabaseError(answer), "LoadVantiroLink: Error FDB_Open"};
    }
}

} // namespace omvi
