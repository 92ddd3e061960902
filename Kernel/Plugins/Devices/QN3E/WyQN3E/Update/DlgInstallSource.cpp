#include "Update/DlgInstallSource.h"

#include "Log.h"
#include "Messages.h"
#include "Resource.h"

#include "Platform/File.h"
#include "Platform/Window.h"

#include <commdlg.h>

namespace omvi
{
namespace
{

std::string FilterEntry(UINT textId, const std::string& pattern)
{
    return Text(textId) + " (" + pattern + ')' + '\0' + pattern + '\0';
}

} // namespace

CDlgInstallSource::CDlgInstallSource(CDeviceManager& devices) : Dialog{IDD_INSTALL_SOURCE}, m_devices{devices} {}

void CDlgInstallSource::OnInitDialog()
{
    Texts().TranslateDialog(Window(), IDD_INSTALL_SOURCE,
                            {IDC_SOURCE_MEMORY_CARD, IDC_SOURCE_IMAGE_FILE, IDOK, IDCANCEL});
    CenterOnScreen(Window());
    SetChecked(IDC_SOURCE_IMAGE_FILE, true);
    if (const std::string last = m_devices.GetLastSelectedSUI(); FileExists(last))
        SetItemText(IDC_IMAGE_PATH, last);
}

void CDlgInstallSource::OnCommand(int controlId, int notification)
{
    if (controlId == IDC_BROWSE)
        OnBrowse();
    else if (controlId == IDC_IMAGE_PATH && notification == EN_CHANGE)
    {
        m_imageFile = ItemText(IDC_IMAGE_PATH);
        EnableItem(IDOK, !m_imageFile.empty());
    }
}

void CDlgInstallSource::OnBrowse()
{
    const std::string filter = FilterEntry(IDS_IMAGE_FILES, "*.sui") + FilterEntry(IDS_ALL_FILES, "*.*");
    const std::string title = Text(IDS_SELECT_IMAGE_FILE);
    char path[MAX_PATH]{};
    m_imageFile.copy(path, sizeof path - 1);
    OPENFILENAMEA request{.lStructSize = sizeof request,
                          .hwndOwner = Window(),
                          .lpstrFilter = filter.c_str(),
                          .lpstrFile = path,
                          .nMaxFile = sizeof path,
                          .lpstrTitle = title.c_str(),
                          .Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR};
    if (!GetOpenFileNameA(&request))
        return;
    if (FAILED(m_devices.SaveLastSelectedSUI(path)))
        LogError("Couldn't save last selected SUI in internal configuration file");
    SetItemText(IDC_IMAGE_PATH, path);
}

} // namespace omvi
