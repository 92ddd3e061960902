#include "TwainProgressDialog.h"

#include "Identity.h"
#include "Platform/MessageLoop.h"
#include "Resource.h"

#include <algorithm>
#include <tuple>

#include <commctrl.h>

namespace omvi
{

CTwainProgressDialog::CTwainProgressDialog(Duration delay, Duration longWork)
    : CTwainDialog{IDD_PROGRESS}, m_delay{delay}, m_longWork{longWork}
{
}

void CTwainProgressDialog::SetTitle(const std::string& title)
{
    m_title = title;
    UpdateControls();
}

void CTwainProgressDialog::SetComment(const std::string& comment)
{
    m_comment = comment;
    UpdateControls();
}

void CTwainProgressDialog::SetRange(int minimum, int maximum)
{
    std::tie(m_minimum, m_maximum) = minimum < maximum ? std::pair{minimum, maximum} : std::pair{0, 100};
    m_position = m_minimum;
    m_start = std::chrono::steady_clock::now();
    m_continue = true;
}

bool CTwainProgressDialog::SetPosition(int position)
{
    m_position = std::clamp(position, m_minimum, m_maximum);
    if (m_position == m_maximum)
        Hide();
    else if (!Window() && m_mayShow && IsWorthShowing())
        Create(IsWindowVisible(m_owner) ? m_owner : nullptr);
    UpdateControls();
    PumpMessages(Window());
    return m_continue;
}

bool CTwainProgressDialog::IsWorthShowing() const
{
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    const double fractionDone = (1.0 * m_position - m_minimum) / (1.0 * m_maximum - m_minimum);
    return elapsed > m_delay && elapsed > m_longWork * fractionDone;
}

void CTwainProgressDialog::UpdateControls()
{
    if (!Window())
        return;
    SetCaption(m_title.empty() ? SourceText(IDS_PRODUCT_NAME) : m_title);
    SetItemText(IDC_COMMENT, m_comment);
    SendMessageA(Item(IDC_BAR), PBM_SETRANGE32, m_minimum, m_maximum);
    SendMessageA(Item(IDC_BAR), PBM_SETPOS, m_position, 0);
}

} // namespace omvi
