#include "QmUtil.h"

#include "LibraryDialog.h"
#include "Resource.h"
#include "Settings.h"

#include "Platform/Boundary.h"

namespace omvi
{
namespace
{

constexpr size_t kMaxCodeLength = 40;

/// Ends with TRUE for the expected code. Without one, no entry is right.
class PasswordDialog : public util::LibraryDialog
{
public:
    PasswordDialog(const char* caption, std::optional<std::string> expected)
        : LibraryDialog{IDD_PASSWORD, caption}, m_expected{std::move(expected)}
    {
    }

private:
    void OnInitDialog() override
    {
        CenterAndTranslate({IDOK, IDCANCEL});
        SendMessageA(Item(IDC_PASSWORD), EM_LIMITTEXT, kMaxCodeLength, 0);
    }

    void OnOK() override
    {
        End(m_expected &&
            lstrcmpiA(ItemText(IDC_PASSWORD).substr(0, kMaxCodeLength).c_str(), m_expected->c_str()) == 0);
    }

    void OnCancel() override { End(FALSE); }

    std::optional<std::string> m_expected;
};

std::optional<std::string> ServiceCode()
{
    const std::string code = util::Settings().ReadText("Config", "ServiceCode");
    return code.empty() ? std::nullopt : std::optional{code};
}

} // namespace

BOOL WINAPI CheckPassword(const char* caption, const char* expectedCode)
{
    return ExportBoundary(false, [&] {
        return PasswordDialog{caption, expectedCode ? expectedCode : ServiceCode()}.DoModal(GetActiveWindow()) == TRUE;
    });
}

} // namespace omvi
