#pragma once

#include "TwainDialog.h"

#include <chrono>

namespace omvi
{

/// A progress indicator for a device's long operations. It shows itself only once the work proves to be slow.
class CTwainProgressDialog : public CTwainDialog
{
public:
    using Duration = std::chrono::milliseconds;

    /// It appears after `delay`, if the whole work then promises to take longer than `longWork`.
    explicit CTwainProgressDialog(Duration delay = Duration{750}, Duration longWork = Duration{1900});

    void AllowShowing(bool allowed) { m_mayShow = allowed; }
    /// For the next time that the window is made.
    void SetOwner(HWND owner) { m_owner = owner; }
    /// The empty title stands for the product name.
    void SetTitle(const std::string& title);
    void SetComment(const std::string& comment);

    /// Starts a piece of work. An empty range stands for 0 to 100.
    void SetRange(int minimum, int maximum);
    /// Both dispatch the thread's messages, and give false once the user has cancelled.
    bool SetPosition(int position);
    bool Step() { return SetPosition(m_position + 1); }

    void Hide() { End(IDOK); }

private:
    void OnInitDialog() override { UpdateControls(); }
    void OnCancel() override { m_continue = false; }
    bool IsWorthShowing() const;
    void UpdateControls();

    Duration m_delay;
    Duration m_longWork;
    bool m_mayShow = true;
    HWND m_owner = nullptr;
    std::string m_title;
    std::string m_comment;

    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    bool m_continue = true;
};

} // namespace omvi
