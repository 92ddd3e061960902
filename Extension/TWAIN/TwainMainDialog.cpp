#include "TwainMainDialog.h"

#include "Framework/Identity.h"
#include "Framework/Resource.h"

namespace omvi
{
namespace
{

class CTwainAboutDialog : public Dialog
{
public:
    CTwainAboutDialog() : Dialog{IDD_ABOUT} {}

private:
    void OnInitDialog() override
    {
        SetItemText(IDC_PRODUCT, SourceText(IDS_PRODUCT_NAME));
        SetItemText(IDC_VERSION, VersionText());
        SetItemText(IDC_NOTICE, SourceText(IDS_NOTICE));
    }
};

} // namespace

CTwainMainDialog::CTwainMainDialog(CTwainDSApp& application) : CTwainDialog{IDD_MAIN}, m_application{application} {}

void CTwainMainDialog::OnInitDialog()
{
    SetCaption(SourceText(IDS_PRODUCT_NAME));
    SetItemText(IDC_WIDTH, "412");
    SetItemText(IDC_HEIGHT, "672");
    for (const char* depth : {"8", "16"})
        SendMessageA(Item(IDC_BIT_DEPTH), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(depth));
    SendMessageA(Item(IDC_BIT_DEPTH), CB_SETCURSEL, 0, 0);
}

void CTwainMainDialog::OnCommand(int controlId, int)
{
    if (controlId == IDC_ABOUT)
        CTwainAboutDialog{}.DoModal(Window());
}

} // namespace omvi
