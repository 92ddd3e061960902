#pragma once

#include <string>

namespace omvi::discstart
{

/// How the user is told what is going on. Any thread may call.
class Display
{
public:
    /// Shows a page of the medium, or any other path or URL, with two custom texts. Does not wait for it.
    virtual void Navigate(const std::string& page, const std::string& text1 = {}, const std::string& text2 = {}) = 0;

    /// Shows a message box and waits for its end.
    virtual void Inform(const std::string& message) = 0;

protected:
    ~Display() = default;
};

} // namespace omvi::discstart
