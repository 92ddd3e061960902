#include "HxlinkConfigDialog.h"

#include "Platform/CurrentFolder.h"
#include "Platform/Library.h"
#include "Platform/Path.h"
#include "Resource.h"

#include <commdlg.h>

namespace omvi
{
namespace
{

constexpr size_t kLongestFolder = 255;

} // namespace

CHxlinkConfigDialog::CHxlinkConfigDialog(std::string folder) : Dialog{IDD_CONFIG}, m_folder{std::move(folder)} {}

void CHxlinkConfigDialog::OnInitDialog()
{
    SendMessageA(Item(IDC_HOST_FOLDER), EM_LIMITTEXT, kLongestFolder, 0);
    SetItemText(IDC_HOST_FOLDER, m_folder);
}

void CHxlinkConfigDialog::OnOK()
{
    m_folder = ItemText(IDC_HOST_FOLDER);
    End(IDOK);
}

void CHxlinkConfigDialog::OnCommand(int controlId, int notification)
{
    if (controlId == IDC_BROWSE && notification == BN_CLICKED)
        Browse();
}

void CHxlinkConfigDialog::Browse()
{
    char program[2 * MAX_PATH];
    SetFieldText(program, AsFolder(ItemText(IDC_HOST_FOLDER)) + "vantiro.exe");
    OPENFILENAMEA choice{.lStructSize = sizeof choice,
                         .hwndOwner = Window(),
                         .lpstrFilter = "Executable Files (*.exe)\0*.exe\0",
                         .lpstrFile = program,
                         .nMaxFile = sizeof program,
                         .Flags = OFN_HIDEREADONLY,
                         .lpstrDefExt = "exe"};
    // Bound only now: the library of the file dialogs brings the print spooler along, whose every load may keep a
    // handle for good, and a TWAIN source loads this library anew for each session.
    const Library dialogs = Library::LoadSystem("comdlg32.dll");
    decltype(&GetOpenFileNameA) choose;
    if (!dialogs.Bind(choose, "GetOpenFileNameA"))
        return;
    // The file dialog moves the client's current folder about.
    const CurrentFolderScope keepCurrentFolder{CurrentFolder()};
    if (choose(&choice))
        SetItemText(IDC_HOST_FOLDER, FolderOf(program));
}

} // namespace omvi
