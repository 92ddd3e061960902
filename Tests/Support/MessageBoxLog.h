#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace omvi
{

/// Confirms every message box that this thread shows, and notes it. One at a time.
class MessageBoxLog
{
public:
    MessageBoxLog();
    MessageBoxLog(const MessageBoxLog&) = delete;
    ~MessageBoxLog();

    /// The boxes since the last call, each as "caption: text".
    std::vector<std::string> Take();

private:
    static LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam);

    static inline MessageBoxLog* s_current = nullptr;
    HHOOK m_hook;
    std::vector<std::string> m_boxes;
};

} // namespace omvi
