#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace omvi
{

/// A window whose messages come to this object. It lasts until it is destroyed or the object ends.
class CustomWindow
{
public:
    CustomWindow() = default;
    CustomWindow(const CustomWindow&) = delete;
    virtual ~CustomWindow();

    /// Null while there is no window.
    HWND Get() const { return m_window; }

protected:
    /// Registers the class at its first use. Throws `Win32Error`.
    void Create(const char* className, const std::string& title, DWORD style, const RECT& place = {},
                HWND parent = nullptr);

    /// A value is the message's result; without one, or when this throws, it gets the default handling.
    virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
};

} // namespace omvi
